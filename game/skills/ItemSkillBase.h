#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

// One skill of the level-and-skill panel. A press toggles the skill through the panel; the item
// remembers its highlight under "MySkill" + id so it comes back the same at the next opening.
class ItemSkillBase : public engine::Component {
  public:
    static constexpr engine::Color COLOR_LOCKED{120.f / 255.f, 120.f / 255.f, 120.f / 255.f, 1};
    static constexpr engine::Color COLOR_UNLOCKED{1, 1, 1, 1};
    static constexpr const char* KEY_PREFIX = "MySkill";

    // Tinted grey while the skill is locked.
    engine::Ref<engine::Image> imageLock;
    // The highlight shown while the skill is chosen.
    engine::Ref<engine::Image> imageChoose;
    int idSkill = 0;
    bool isUnlocked = false;
    bool isChoose = false;

    void SetDataToItem(int _idSkill, bool _isUnlocked);
    // The click action: a locked item does nothing.
    void ChooseItemSkill();
    // Tint and highlight from the unlock flag and the stored highlight.
    void UpdateDataItem();

    // "MySkill" + id.
    static std::string KeyOf(int idSkill);

  private:
    bool ChooseShown() const;
    void ShowChoose(bool shown);
};
