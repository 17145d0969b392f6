#include "game/shell/LoadSceneManager.h"

#include "game/collection/Wallet.h"
#include "game/common/EventDispatcher.h"

std::string LoadSceneManager::SceneName(SceneEnum scene) {
    switch (scene) {
        case SceneEnum::Home:
            return "Home";
        case SceneEnum::Shop:
            return "Shop";
        case SceneEnum::Game:
            return "Game";
    }
    return "Home";
}

void LoadSceneManager::LoadScene(SceneEnum sceneEnum, Action myAction) {
    m_ActionLoadScene = std::move(myAction);
    EventDispatcher::Instance().PostEvent(EventID::LoadingScene);
    StartTask(Load(sceneEnum));
}

engine::FrameTask LoadSceneManager::Load(SceneEnum sceneEnum) {
    auto op = engine::Engine::Get().sceneManager().LoadSceneAsync(SceneName(sceneEnum));
    // Named: g++ 12 crashes on a temporary awaiter with a capturing lambda as the body of an if.
    engine::WaitUntil loaded{[op] { return op->isDone; }};
    if (!op->isDone) co_await loaded;
    // The new scene has been created and started by now: its listeners are registered.
    if (m_ActionLoadScene) m_ActionLoadScene();
    EventDispatcher::Instance().PostEvent(EventID::LoadedScene);
}

void LoadSceneManager::LoadSceneName(const std::string& nameScene) {
    engine::Engine::Get().sceneManager().LoadScene(nameScene);
}

void LoadSceneManager::ExitGame() {
    engine::Engine::Get().quitRequested = true;
}

int LoadSceneManager::LoadTotalCoin() {
    return Wallet::LoadTotalCoin();
}
void LoadSceneManager::SaveCoin(int coinNumber) {
    Wallet::SaveCoin(coinNumber);
}
void LoadSceneManager::AddSubCoin(int coinNumber) {
    Wallet::AddSubCoin(coinNumber);
}
