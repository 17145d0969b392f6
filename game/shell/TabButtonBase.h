#pragma once
#include "game/common/Enums.h"
#include "game/shell/BaseButton.h"

// A shop category tab: tells the shop which category to show.
class TabButtonBase : public BaseButton {
  public:
    ElementType type = ElementType::Skill;

    void Action() override;
};
