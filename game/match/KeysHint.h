#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

// A line of the match's keys over the pitch, which hides itself after `showTime` seconds of play
// or at the first game key pressed once the match runs.
class KeysHint : public engine::Component {
  public:
    engine::Ref<engine::Text> keysText;
    float showTime = 6.0f;

    void Show(const std::string& keys);
    void OnUpdate() override;

  private:
    float m_Shown = 0;
    float m_LineHeight[2] = {0, 0};  // the plate's and the text's height for one line
};
