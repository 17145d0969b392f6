#include "game/match/PanelIntro.h"

#include "game/common/EventDispatcher.h"
#include "game/match/GameController.h"

void PlayerIntro::SetData(engine::SpriteRef headSprite) {
    if (auto* img = head.get()) img->sprite = std::move(headSprite);
}

void PanelIntro::OnStart() { StartTask(Run()); }

engine::FrameTask PanelIntro::Run() {
    co_await engine::WaitForEndOfFrame{};
    if (auto* gc = GameController::s_Instance()) {
        int p = static_cast<int>(gc->playerField);
        if (const HeadData* mine = skin.GetHeadByIndex(-1)) playerIntro[p].SetData(mine->Head());
        if (const HeadData* cpu = skin.GetHeadByIndex(gc->cpuHeadIndex)) playerIntro[1 - p].SetData(cpu->Head());
    }
    Invoke([this] { DeactivePanelIntro(); }, introTime);
}

void PanelIntro::DeactivePanelIntro() {
    EventDispatcher::Instance().PostEvent(EventID::ChangeGameState, GameState::Start);
    gameObject().SetActive(false);
}
