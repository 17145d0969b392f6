#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/HomeScene.h"
#include "content/StartupScene.h"

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene("Startup", BuildStartupScene);
    scenes.RegisterScene("Home", BuildHomeScene);
    scenes.RegisterScene("Game", BuildGameScene);
}
