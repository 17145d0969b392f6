#include "content/Runtime.h"

#include "content/Scenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/common/EventDispatcher.h"

Runtime::Runtime() {
    engine::PhysicsWorld::Install(engine);
    engine::TweenManager::Install(engine);
    ui.Install(engine);
    RegisterScenes(engine.sceneManager());
}

Runtime::~Runtime() {
    engine.sceneManager().UnloadAll();
    EventDispatcher::DestroyInstance();
}
