#pragma once
#include "engine/core/Component.h"

// Demo mode: the autopilot plays the human side of every match that loads, until a person
// presses one of that side's controls, on the keyboard or a pad. The side is theirs from then on,
// for the rest of the run: a demo that took the side back at the next match would fight them.
class DemoDriver : public engine::Component {
  public:
    void OnUpdate() override;
    bool handedBack() const { return m_HandedBack; }

  private:
    bool m_HandedBack = false;
};
