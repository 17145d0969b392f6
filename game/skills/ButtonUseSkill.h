#pragma once
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"

// One skill button of the match screen: fires its skill for the human, then rests for the
// cooldown while a shadow over it drains on game time (so a pause holds it). In versus the
// second player's row fires for the other side's character.
class ButtonUseSkill : public engine::Component {
  public:
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Image> iconSkill;
    TypeSkill typeSkill = TypeSkill::SkillShoot;
    engine::Ref<engine::Image> shadow;
    // The key (or pad button) that presses it, and the hint showing that key on a desktop.
    engine::Key hotKey = engine::Key::Count;
    engine::Ref<engine::GameObject> keyHint;
    // False on the second player's row: its skills are the other side's character's.
    bool isMySkill = true;

    void OnUpdate() override;

    void SetSkill(const engine::SpriteRef& _icon, TypeSkill _type);
    void UseSkill();
    // A recorded press of a replay: acts like the player's own, which are ignored meanwhile.
    void PressFromReplay();
    engine::FrameTask CountDown();

  private:
    void Use();
    int Slot() const;
    // The side of the character this button's skills belong to.
    int Side() const;
};
