#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

// Platform modules plug into the frame through these hooks (all optional).
struct FrameHooks {
    std::vector<std::function<void()>> preFrame;  // step 1: HTTP and service callbacks
    std::function<void(float)> physicsStep;       // step 3: one world step, then its contacts
    std::function<void()> input;                  // step 4, before the per-frame callbacks
    std::vector<std::function<void()>> tweens;    // step 5, after the frame tasks
    std::function<void()> render;                 // step 7
    // Replaces the real time step of a frame before anything reads it (a replay's recorded steps).
    std::function<float(float)> timeStep;
    // How many frames the window loop runs per shown frame (a replay's fast-forward); 1 if unset.
    std::function<int()> framesPerTick;
};

// The engine: owns scenes, the component registry and the frame loop. One frame, in order:
//  1. scene loads whose activation is allowed; queued service callbacks
//  2. OnStart of every component not started yet (by ExecutionOrder, then creation order)
//  3. for each whole fixedDeltaTime of accumulated game time: OnFixedUpdate, one physics step,
//     the step's contact callbacks
//  4. input, then OnUpdate
//  5. frame tasks (frame, seconds, conditions), delayed calls, tweens
//  6. OnLateUpdate
//  7. render, then tasks waiting for the end of the frame
//  8. deferred destroys
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Get();  // the current engine; there is exactly one while the game runs
    static Engine* Current();

    void Tick(float realDelta);

    SceneManager& sceneManager() { return m_Scenes; }
    TaskScheduler& tasks() { return m_Tasks; }
    FrameHooks& hooks() { return m_Hooks; }
    /// Game time gathered towards the next fixed step; a replay starts from the recorded one.
    float FixedAccumulator() const { return m_FixedAccumulator; }
    void SetFixedAccumulator(float seconds) { m_FixedAccumulator = seconds; }

    // Objects created here go into the active scene (the persistent one if none is loaded).
    GameObject* CreateGameObject(std::string name);
    void Destroy(GameObject* go);  // deferred to the end of the frame
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);

    // First active component of type T among loaded scene objects.
    template <class T>
    T* FindObjectOfType() const {
        for (auto* list : {&m_Registry, &m_PendingRegistry})
            for (Component* c : *list)
                if (c && !c->m_Destroying && c->gameObject().activeInHierarchy())
                    if (auto* t = ComponentCast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* list : {&m_Registry, &m_PendingRegistry})
            for (Component* c : *list)
                if (c && !c->m_Destroying && c->gameObject().activeInHierarchy())
                    if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return out;
    }

    void SetApplicationPaused(bool paused);
    bool quitRequested = false;

    // Objects built inside a scope get their OnCreate when the outermost scope closes, so a
    // template can fill every field before any hook runs.
    class ConstructionScope {
      public:
        ConstructionScope();
        ~ConstructionScope();
    };

    size_t ComponentCount() const { return m_Registry.size() + m_PendingRegistry.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    void OnAttached(Component* c);
    void DeferActivation(GameObject* go);
    void OnBecameActive(GameObject* go);  // activates now, or when the construction scope closes
    void RunDestroys();
    void ActivateHierarchy(GameObject* go);
    void DeactivateHierarchy(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void Register(Component* c);
    void MergeRegistry();
    void PurgeRegistry();
    void ActivateScene(Scene& s);
    void DestroyScene(std::unique_ptr<Scene> s);
    void BeginDestroy(GameObject* go);
    void RunStarts();
    static bool DestroyRequested(const Component* c);
    template <class F>
    void ForEachLive(int hook, F&& f);
    void RebuildHookLists();
    static bool Before(const Component* a, const Component* b);
    static bool OrderLess(const Component* a, const Component* b);

    FrameHooks m_Hooks;
    SceneManager m_Scenes;
    TaskScheduler m_Tasks;
    std::vector<Component*> m_Registry;  // sorted by (order, seq)
    std::vector<Component*> m_PendingRegistry;
    // The registry filtered by per-frame hook (fixed update, update, late update), in its order.
    std::vector<Component*> m_HookLists[3];
    bool m_HookListsStale = true;
    bool m_RegistryHoles = false;  // m_Registry holds nulls left by a purge
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<GameObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<GameObject*> m_Constructed;
    uint64_t m_NextSeq = 1;
    int m_Iterating = 0;
    int m_ConstructionDepth = 0;
    float m_FixedAccumulator = 0;
    bool m_Paused = false;
};

// Shorthands for game code.
inline GameObject* CreateGameObject(std::string name) {
    return Engine::Get().CreateGameObject(std::move(name));
}
inline void Destroy(GameObject* go) {
    Engine::Get().Destroy(go);
}
inline void Destroy(Component* c) {
    Engine::Get().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Engine::Get().DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType() {
    return Engine::Get().FindObjectOfType<T>();
}

}  // namespace engine
