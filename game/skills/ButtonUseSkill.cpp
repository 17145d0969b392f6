/*
 * Fires a skill from a click, a hot key or a recorded press, then disables the button until its
 * cooldown task ends. The player's presses go through UseSkill, which notes them with MatchReplay;
 * recorded ones go straight to Use and are not noted again. OnUpdate polls the source that
 * applies: the recording during playback, otherwise the hot key.
 */
#include "game/skills/ButtonUseSkill.h"

#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/MatchReplay.h"
#include "game/skills/CharacterSkillManager.h"

void ButtonUseSkill::OnUpdate() {
    if (auto* hint = keyHint.get(); hint && hint->activeSelf() != engine::Input::KeyboardInUse())
        hint->SetActive(engine::Input::KeyboardInUse());
    MatchReplay::EnterPhase(replay::Source::Button);
    if (MatchReplay::IsPlayingBack()) {
        // A recorded press belongs to this button when the slot noted for its side equals its own.
        // The slot >= 0 test matters because a button outside its row has slot -1.
        if (const int slot = Slot();
            slot >= 0 && MatchReplay::SkillAt(Side(), replay::Source::Button) == slot)
            PressFromReplay();
        return;
    }
    if (hotKey == engine::Key::Count || !engine::Input::GetKeyDown(hotKey)) return;
    // The key presses the button as a click would: not while it rests.
    engine::Button* button = thisButton.get();
    if (button && button->interactable) UseSkill();
}

void ButtonUseSkill::SetSkill(const engine::SpriteRef& _icon, TypeSkill _type) {
    if (auto* icon = iconSkill.get()) icon->sprite = _icon;
    typeSkill = _type;
}

void ButtonUseSkill::UseSkill() {
    if (MatchReplay::IsPlayingBack()) return;
    if (GameController::s_Instance()) MatchReplay::NoteSkill(Side(), Slot());
    Use();
}

void ButtonUseSkill::PressFromReplay() {
    Use();
}

// The button's index in its own HUD row, which is the number a recording keeps, so reordering a
// row changes which button a recording presses.
int ButtonUseSkill::Slot() const {
    auto* hud = GamePlayUI::s_Instance();
    if (!hud) return -1;
    const auto& row = isMySkill ? hud->groupButtonSkills : hud->groupButtonSkillsSecond;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].get() == this) return static_cast<int>(i);
    return -1;
}

int ButtonUseSkill::Side() const {
    auto* gc = GameController::s_Instance();
    if (!gc) return -1;
    return static_cast<int>(isMySkill ? gc->playerField : gc->cpuField);
}

void ButtonUseSkill::Use() {
    // No skill and no cooldown while the kick-off after a goal runs.
    if (auto* gc = GameController::s_Instance(); gc && gc->isWaitNewSet) return;
    if (auto* skills = CharacterSkillManager::s_Instance()) skills->UseSkill(typeSkill, isMySkill);
    if (auto* button = thisButton.get()) button->interactable = false;
    StartTask(CountDown());
}

engine::FrameTask ButtonUseSkill::CountDown() {
    const float remaining = GameConfig::SkillSpecial::TIME_REMAING_SKILL;
    float elapsed = 0;
    if (auto* s = shadow.get()) {
        s->gameObject().SetActive(true);
        s->fillAmount = 1;
    }
    // The fill falls from 1 to 0: with a cooldown of 10 seconds, 2.5 elapsed seconds leave 0.75.
    // The exit test follows the wait, so the last fill is set a frame's end before the button
    // wakes.
    while (true) {
        elapsed += engine::Time::deltaTime;
        if (auto* s = shadow.get()) s->fillAmount = 1 - elapsed / remaining;
        co_await engine::WaitForEndOfFrame{};
        if (elapsed >= remaining) break;
    }
    if (auto* button = thisButton.get()) button->interactable = true;
}
