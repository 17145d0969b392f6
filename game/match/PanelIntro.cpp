/*
 * Fills in the two heads, shows the key hints if they are due, and sets a timer that ends the
 * intro. When the timer fires, the panel posts the change to GameState::Start and hides itself, so
 * the match gets under way through the event and not by a direct call.
 */
#include "game/match/PanelIntro.h"

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/common/KeyHints.h"
#include "game/match/GameController.h"

void PlayerIntro::SetData(engine::SpriteRef headSprite) {
    if (auto* img = head.get()) img->sprite = std::move(headSprite);
}

void PanelIntro::OnStart() {
    StartTask(Run());
}

engine::FrameTask PanelIntro::Run() {
    co_await engine::WaitForEndOfFrame{};
    if (auto* gc = GameController::s_Instance()) {
        // The player's field doubles as an index into playerIntro; the CPU takes the other slot, 1
        // - p.
        int p = static_cast<int>(gc->playerField);
        if (const HeadData* mine = skin.GetHeadByIndex(gc->playerHeadIndex))
            playerIntro[p].SetData(mine->Head());
        if (const HeadData* cpu = skin.GetHeadByIndex(gc->cpuHeadIndex))
            playerIntro[1 - p].SetData(cpu->Head());
    }
    ShowKeysOnce();
    Invoke([this] { DeactivePanelIntro(); }, introTime);
}

bool PanelIntro::ShowKeysOnce() {
    auto& prefs = engine::Prefs::Get();
    // Two players split the keyboard their own way: shown every versus match, and no record of it.
    if (!engine::PHONE_BUILD && GameConfig::GetGameMode() == GameMode::Versus) {
        if (auto* hint = keysHint.get())
            hint->Show(
                KeyHints::Versus(engine::InputBindings::CurrentSecond(), engine::InputBindings::Current()));
        return true;
    }
    const bool show = !engine::PHONE_BUILD && prefs.GetInt(GameConfig::DATA_KEYS_SHOWN, 0) == 0;
    if (!show) return false;
    if (auto* hint = keysHint.get()) hint->Show(KeyHints::Keyboard());
    // Marked even when no hint object is set, so a later intro outside versus mode finds 1 and
    // returns false.
    prefs.SetInt(GameConfig::DATA_KEYS_SHOWN, 1);
    return true;
}

void PanelIntro::DeactivePanelIntro() {
    EventDispatcher::Instance().PostEvent(EventID::ChangeGameState, GameState::Start);
    gameObject().SetActive(false);
}
