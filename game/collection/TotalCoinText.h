#pragma once
#include <optional>

#include "engine/ui/Text.h"

// A label that always shows the player's coin balance (the home screen's corner).
class TotalCoinText : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void OnEnable() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

  private:
    void Refresh();
    std::optional<int> m_Shown;
};
