/*
 * Drives component lifecycles and the frame. Activation registers components in execution order,
 * runs OnCreate, then OnEnable, and queues OnStart for the next start pass; only after that does a
 * component become live and receive per-frame hooks. Tick runs loads, starts, fixed steps,
 * updates, tasks, late updates, rendering and finally the queued destroys. Hooks may create,
 * disable or destroy anything, so loops hold Refs or clear entries in place, and registry changes
 * wait until no iteration is running.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* g_Current = nullptr;
}  // namespace

// A total order: lower m_Order first, then earlier registration. With equal orders, sequence 5
// runs before sequence 9.
bool Engine::Before(const Component* a, const Component* b) {
    return a->m_Order != b->m_Order ? a->m_Order < b->m_Order : a->m_Seq < b->m_Seq;
}
// Leaves ties to stable_sort, which keeps the order of collection: an object's own components
// before those of its children.
bool Engine::OrderLess(const Component* a, const Component* b) {
    return a->m_Order < b->m_Order;
}

Engine::Engine() : m_Scenes(*this) {
    assert(!g_Current && "one engine at a time");
    g_Current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Unloading comes first, while g_Current is still set, because hooks run by it may call
    // Engine::Get().
    m_Scenes.UnloadAll();
    m_Tasks.Clear();
    g_Current = nullptr;
}

Engine& Engine::Get() {
    assert(g_Current);
    return *g_Current;
}
Engine* Engine::Current() {
    return g_Current;
}

Engine::ConstructionScope::ConstructionScope() {
    ++Engine::Get().m_ConstructionDepth;
}
Engine::ConstructionScope::~ConstructionScope() {
    Engine& e = Engine::Get();
    // Only the outermost scope activates anything. The list is moved out and held as Refs, since a
    // hook run for one object may destroy another or open a new scope.
    if (--e.m_ConstructionDepth > 0) return;
    auto built = std::move(e.m_Constructed);
    e.m_Constructed.clear();
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& r : refs)
        if (GameObject* go = r.get(); go && go->activeInHierarchy() && go->scene() && go->scene()->isLive())
            e.ActivateHierarchy(go);
}

GameObject* Engine::CreateGameObject(std::string name) {
    // Not ProcessLoads here: that would build and activate a pending scene in the middle of a frame.
    Scene* s = m_Scenes.activeScene();
    if (!s) s = &m_Scenes.persistentScene();
    return s->CreateGameObject(std::move(name));
}

// ---- registry and activation -------------------------------------------------------------------

void Engine::Register(Component* c) {
    if (c->m_Registered) return;
    c->m_Registered = true;
    c->m_Seq = m_NextSeq++;
    c->m_Order = c->ExecutionOrder();
    // Inserting now would shift the entries an outer loop is indexing, so the component waits for
    // MergeRegistry.
    if (m_Iterating > 0) {
        m_PendingRegistry.push_back(c);
    } else {
        m_Registry.insert(std::upper_bound(m_Registry.begin(), m_Registry.end(), c, Before), c);
        m_HookListsStale = true;
    }
}

void Engine::MergeRegistry() {
    if (m_Iterating > 0) return;
    // Holes go before anything is inserted: upper_bound calls Before, which dereferences the
    // entries it meets.
    if (m_RegistryHoles) {
        std::erase(m_Registry, nullptr);
        m_RegistryHoles = false;
        m_HookListsStale = true;
    }
    if (m_PendingRegistry.empty()) return;
    for (Component* c : m_PendingRegistry)
        if (c) m_Registry.insert(std::upper_bound(m_Registry.begin(), m_Registry.end(), c, Before), c);
    m_PendingRegistry.clear();
    m_HookListsStale = true;
}

void Engine::PurgeRegistry() {
    // Called before unregistered components are freed. The hook lists may be mid-iteration: their
    // entries are cleared in place, like the registry's.
    for (Component*& c : m_Registry)
        if (c && !c->m_Registered) {
            // Nulling instead of erasing keeps every index valid for a loop in progress;
            // MergeRegistry closes the gap afterwards.
            c = nullptr;
            m_RegistryHoles = true;
        }
    for (auto* list : {&m_PendingRegistry, &m_HookLists[0], &m_HookLists[1], &m_HookLists[2]})
        for (Component*& c : *list)
            if (c && !c->m_Registered) c = nullptr;
    MergeRegistry();
}

void Engine::RebuildHookLists() {
    // List h takes the components with hook bit 1 << h, so list 1 matches kUpdateHook (2). Each
    // list inherits the registry's order, and no sorting is needed here.
    for (int h = 0; h < 3; ++h) {
        m_HookLists[h].clear();
        for (Component* c : m_Registry)
            if (c && (c->m_FrameHooks & (1 << h))) m_HookLists[h].push_back(c);
    }
    m_HookListsStale = false;
}

void Engine::DeferActivation(GameObject* go) {
    // Remember the topmost object; it is activated as a whole when the scope closes.
    GameObject* top = go;
    while (top->parent()) top = top->parent();
    // Several objects under one root may report here; the root is listed once.
    if (std::find(m_Constructed.begin(), m_Constructed.end(), top) == m_Constructed.end())
        m_Constructed.push_back(top);
}

void Engine::OnBecameActive(GameObject* go) {
    // Inside a construction scope (a template being built) the hooks wait for the scope to close.
    if (m_ConstructionDepth > 0)
        DeferActivation(go);
    else
        ActivateHierarchy(go);
}

void Engine::OnAttached(Component* c) {
    GameObject& go = c->gameObject();
    // In a scene that is not live yet nothing is registered; ActivateScene picks the component up
    // later.
    if (!go.scene() || !go.scene()->isLive()) return;
    if (m_ConstructionDepth > 0) {
        DeferActivation(&go);
        return;
    }
    Register(c);
    // On an inactive object the component is registered but gets no hook until ActivateHierarchy
    // reaches it.
    if (!go.activeInHierarchy()) return;
    c->m_Created = true;
    c->OnCreate();
    // Checked again because OnCreate may have disabled the component, deactivated its object or
    // destroyed it.
    if (c->m_Enabled && go.activeInHierarchy() && !c->m_Destroying) EnableComponent(c);
}

// Inactive branches are skipped and get their hooks when they are activated themselves. m_Created
// keeps OnCreate from running twice, so the same hierarchy can pass through here after each
// reactivation.
void Engine::ActivateHierarchy(GameObject* root) {
    std::vector<Component*> comps;
    auto collect = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeInHierarchy() || go->m_Destroying) return;
        for (auto& c : go->m_Components) comps.push_back(c.get());
        for (auto& ch : go->m_Children) self(self, ch.get());
    };
    collect(collect, root);
    for (Component* c : comps) Register(c);
    std::stable_sort(comps.begin(), comps.end(), OrderLess);
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    // Every OnCreate first, then OnEnable, so a scene's components all exist before any enables.
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->m_Created || c->m_Destroying || !c->gameObject().activeInHierarchy()) continue;
        c->m_Created = true;
        c->OnCreate();
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->m_Created && c->m_Enabled && !c->m_Destroying && c->gameObject().activeInHierarchy())
            EnableComponent(c);
    }
}

void Engine::DeactivateHierarchy(GameObject* root) {
    auto walk = [&](auto&& self, GameObject* go) -> void {
        for (auto& c : go->m_Components) {
            // Frame tasks stop even for components that were never enabled. CancelInvokesOf is not
            // called here; the destroy paths do that.
            m_Tasks.StopAllOf(c.get());
            if (c->m_EnableCalled) DisableComponent(c.get());
        }
        for (auto& ch : go->m_Children) self(self, ch.get());
    };
    walk(walk, root);
}

// Does nothing if OnEnable is already in effect, so overlapping activations are harmless. The
// first enable queues OnStart and leaves the component not live; a later one, after OnStart has
// run, makes it live at once.
void Engine::EnableComponent(Component* c) {
    if (c->m_EnableCalled || !c->m_Enabled || !c->gameObject().activeInHierarchy()) return;
    c->m_EnableCalled = true;
    c->OnEnable();
    if (!c->m_EnableCalled) return;  // disabled itself
    if (c->m_Started)
        c->m_Live = true;
    else if (!c->m_StartQueued) {
        c->m_StartQueued = true;
        m_StartQueue.emplace_back(c);
    }
}

void Engine::DisableComponent(Component* c) {
    if (!c->m_EnableCalled) return;
    // Both flags drop before the hook runs: a nested disable returns early, and a per-frame loop
    // in progress skips the component from here on.
    c->m_EnableCalled = false;
    c->m_Live = false;
    c->OnDisable();
}

// A request marks only the object or component it named, so the parents have to be searched as
// well.
bool Engine::DestroyRequested(const Component* c) {
    if (c->m_DestroyRequested) return true;
    for (const GameObject* go = c->m_GameObject; go; go = go->m_Parent)
        if (go->m_DestroyRequested) return true;
    return false;
}

void Engine::RunStarts() {
    // Components started here may create and enable others; they start in the same pass.
    while (!m_StartQueue.empty()) {
        auto queue = std::move(m_StartQueue);
        m_StartQueue.clear();
        std::vector<Component*> ready;
        for (auto& r : queue)
            if (Component* c = r.get()) {
                // Cleared before the checks below, so a component dropped for being disabled can
                // be queued again by its next OnEnable.
                c->m_StartQueued = false;
                if (!c->m_Started && !c->m_Destroying) ready.push_back(c);
            }
        std::stable_sort(ready.begin(), ready.end(), Before);
        std::vector<Ref<Component>> refs(ready.begin(), ready.end());
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c || c->m_Started || !c->m_EnableCalled) continue;
            // Something destroyed on the frame it was created (a duplicate singleton) never starts.
            if (DestroyRequested(c)) {
                // Left set although the component is no longer in the queue, which keeps
                // EnableComponent from queuing it again before it is destroyed.
                c->m_StartQueued = true;
                continue;
            }
            c->m_Started = true;
            c->OnStart();
            // If OnStart disabled the component, it stays out of the loops; m_Started is set, so
            // the next enable makes it live directly.
            if (c->m_EnableCalled) c->m_Live = true;
        }
    }
}

template <class F>
void Engine::ForEachLive(int hook, F&& f) {
    // Rebuilt only by the outermost loop, since a nested call would replace the list being walked.
    if (m_Iterating == 0 && m_HookListsStale) RebuildHookLists();
    ++m_Iterating;
    const auto& list = m_HookLists[hook];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // m_Live is read when the component's turn comes, so one disabled earlier in the same pass
        // is skipped.
        if (c && c->m_Live) f(c);
    }
    --m_Iterating;
    MergeRegistry();
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::ActivateScene(Scene& s) {
    // Set before any hook, so that components attached from an OnCreate are activated straight
    // away by OnAttached.
    s.m_Live = true;
    std::vector<Component*> comps;
    auto collect = [&](auto&& self, GameObject* go) -> void {
        for (auto& c : go->m_Components) comps.push_back(c.get());
        for (auto& ch : go->m_Children) self(self, ch.get());
    };
    for (auto& r : s.m_Roots) collect(collect, r.get());
    // Register everything first so lookups from OnCreate find objects not created yet.
    for (Component* c : comps)
        if (c->gameObject().activeInHierarchy()) Register(c);
    std::vector<Ref<GameObject>> roots;
    for (auto& r : s.m_Roots) roots.emplace_back(r.get());
    // One pass over all roots: all OnCreate of the scene, in execution order, before enables.
    std::vector<Component*> active;
    for (Component* c : comps)
        if (c->gameObject().activeInHierarchy()) active.push_back(c);
    std::stable_sort(active.begin(), active.end(), OrderLess);
    std::vector<Ref<Component>> refs(active.begin(), active.end());
    for (auto& r : refs)
        if (Component* c = r.get();
            c && !c->m_Created && !c->m_Destroying && c->gameObject().activeInHierarchy()) {
            c->m_Created = true;
            c->OnCreate();
        }
    for (auto& r : refs)
        if (Component* c = r.get(); c && c->m_Created && !c->m_Destroying) EnableComponent(c);
}

// Marks the whole subtree before any OnDestroy runs. From then on StartTask and the Invoke calls
// refuse, and another destroy of anything in it returns early.
void Engine::BeginDestroy(GameObject* go) {
    go->m_Destroying = true;
    ++go->m_ComponentsVersion;
    GameObject::HierarchyChanged();
    for (auto& c : go->m_Components) c->m_Destroying = true;
    for (auto& ch : go->m_Children) BeginDestroy(ch.get());
}

void Engine::DestroyScene(std::unique_ptr<Scene> s) {
    if (!s) return;
    // Copied because DestroyImmediate takes each root out of m_Roots. The scene stays live until
    // they are gone, as DestroyImmediate calls OnDisable only in a live scene.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : s->m_Roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyImmediate(go);
    s->m_Live = false;
}

void Engine::Destroy(GameObject* go) {
    if (!go || go->m_Destroying) return;
    // Only a mark for now: the object keeps working until RunDestroys at the end of the frame, but
    // components under it that have not started will not start.
    go->m_DestroyRequested = true;
    m_DestroyObjects.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->m_Destroying) return;
    c->m_DestroyRequested = true;
    m_DestroyComponents.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* go) {
    // Already on its way out (e.g. an OnDestroy destroying its own child): the outer call frees it.
    if (!go || go->m_Destroying) return;
    bool live = go->m_Scene && go->m_Scene->isLive();
    // OnDisable runs before the subtree is marked, OnDestroy after it, parents before children.
    if (live && go->activeInHierarchy()) DeactivateHierarchy(go);
    BeginDestroy(go);
    std::vector<Component*> comps;
    auto collect = [&](auto&& self, GameObject* g) -> void {
        for (auto& c : g->m_Components) comps.push_back(c.get());
        for (auto& ch : g->m_Children) self(self, ch.get());
    };
    collect(collect, go);
    for (Component* c : comps) {
        m_Tasks.StopAllOf(c);
        m_Tasks.CancelInvokesOf(c);
        // A component that never had OnCreate gets no OnDestroy either.
        if (c->m_Created) c->OnDestroy();
        c->m_Registered = false;
    }
    // Must come before the memory is released, or the registry and hook lists would keep dangling
    // pointers.
    PurgeRegistry();
    // Detach and free.
    if (GameObject* p = go->m_Parent) {
        std::erase_if(p->m_Children, [go](const std::unique_ptr<GameObject>& c) { return c.get() == go; });
    } else if (go->m_Scene) {
        go->m_Scene->TakeRoot(go);  // the returned owner frees it here
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // TakeRoot hands over roots, so a child is detached from its parent first.
    if (go->m_Parent) go->SetParent(nullptr, true);
    Scene& persistent = m_Scenes.persistentScene();
    if (go->m_Scene == &persistent) return;
    // Read before the move, while m_Scene still names the old scene.
    bool wasLive = go->m_Scene && go->m_Scene->isLive();
    auto owned = go->m_Scene ? go->m_Scene->TakeRoot(go) : nullptr;
    if (!owned) return;
    persistent.AddRoot(std::move(owned));
    // Marked while its scene was still being built: it will not go live with that scene, so it
    // goes live here.
    if (!wasLive && go->activeInHierarchy()) OnBecameActive(go);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == m_Paused) return;
    m_Paused = paused;
    ++m_Iterating;  // a handler may add components; they wait in the pending list
    // Walks the whole registry rather than the live list, so disabled components hear about the
    // pause too.
    for (size_t i = 0, n = m_Registry.size(); i < n; ++i)
        if (Component* c = m_Registry[i]; c && c->m_Created && !c->m_Destroying)
            c->OnApplicationPause(paused);
    --m_Iterating;
    MergeRegistry();
}

// ---- the frame ---------------------------------------------------------------------------------

void Engine::Tick(float realDelta) {
    if (m_Hooks.timeStep) realDelta = m_Hooks.timeStep(realDelta);
    realDelta = std::clamp(realDelta, 0.f, 0.25f);  // a long stall is not replayed as game time
    Time::frameCount++;
    Time::unscaledDeltaTime = realDelta;
    // Only game time is scaled: a real step of 0.1 at timeScale 0.5 gives deltaTime 0.05 and
    // unscaledDeltaTime 0.1.
    Time::deltaTime = realDelta * Time::timeScale;
    Time::unscaledTime += realDelta;
    Time::time += Time::deltaTime;

    // 1.
    m_Scenes.ProcessLoads();
    for (auto& h : m_Hooks.preFrame) h();
    // 2.
    RunStarts();
    // 3.
    m_FixedAccumulator += Time::deltaTime;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    // The remainder carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // keeps 0.01. A frame of 0.25 would owe twelve, but the ninth round drops the rest after
    // eight. The test for a positive step matters because subtracting zero would never shrink the
    // accumulator.
    while (m_FixedAccumulator >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
        m_FixedAccumulator -= Time::fixedDeltaTime;
        if (++steps > 8) {  // the machine cannot keep up: drop the backlog rather than spiral
            m_FixedAccumulator = 0;
            break;
        }
        Time::inFixedStep = true;
        // Code in OnFixedUpdate reads deltaTime as the fixed step; the frame's own value is put
        // back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachLive(0, [](Component* c) { c->OnFixedUpdate(); });
        if (m_Hooks.physicsStep) m_Hooks.physicsStep(Time::fixedDeltaTime);
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }
    // 4.
    if (m_Hooks.input) m_Hooks.input();
    ForEachLive(1, [](Component* c) { c->OnUpdate(); });
    // 5.
    m_Tasks.RunFramePhase();
    for (auto& h : m_Hooks.tweens) h();
    // 6.
    ForEachLive(2, [](Component* c) { c->OnLateUpdate(); });
    // 7.
    if (m_Hooks.render) m_Hooks.render();
    m_Tasks.RunEndOfFramePhase();
    // 8.
    RunDestroys();
}

void Engine::RunDestroys() {
    // An OnDestroy may destroy more; those go in the same frame. Bounded against a chain that
    // keeps destroying for ever.
    for (int round = 0; round < 16 && (!m_DestroyComponents.empty() || !m_DestroyObjects.empty()); ++round) {
        auto comps = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.get(); c && !c->m_Destroying) {
                // Marked first so that OnDisable and OnDestroy cannot start tasks or calls that
                // would outlive it.
                c->m_Destroying = true;
                ++c->gameObject().m_ComponentsVersion;
                GameObject::HierarchyChanged();
                if (c->m_EnableCalled) DisableComponent(c);
                if (c->m_Created) c->OnDestroy();
                m_Tasks.StopAllOf(c);
                m_Tasks.CancelInvokesOf(c);
                c->m_Registered = false;
                // Has to precede the erase below, which frees the component.
                PurgeRegistry();
                auto& list = c->gameObject().m_Components;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        // Taken after the component pass, so objects queued by those OnDestroy calls are freed in
        // this same round.
        auto objs = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyImmediate(go);
    }
}

}  // namespace engine
