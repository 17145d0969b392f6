#pragma once
#include <functional>
#include <string>

#include "game/common/Enums.h"
#include "game/common/PersistentSingleton.h"

// Switches scenes for the whole run: announces the switch, loads asynchronously and runs an
// optional action once the new scene's components have started. Also the wallet's home.
class LoadSceneManager : public PersistentSingleton<LoadSceneManager> {
  public:
    using Action = std::function<void()>;

    void LoadScene(SceneEnum sceneEnum, Action myAction = {});
    void LoadSceneName(const std::string& nameScene);
    void ExitGame();

    // The coin balance, kept under "DataTotalCoin".
    int LoadTotalCoin();
    void SaveCoin(int coinNumber);
    void AddSubCoin(int coinNumber);

    static std::string SceneName(SceneEnum scene);

  private:
    engine::FrameTask Load(SceneEnum sceneEnum);
    Action m_ActionLoadScene;
};
