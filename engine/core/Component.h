#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/ComponentType.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/task/FrameTask.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks below; see Engine.h for the
// order within a frame. OnCreate runs once, when the object is first active in a live scene (for a
// scene being loaded: after the whole scene has been built, before any OnStart of that scene).
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs earlier: start order, and the order of every per-frame callback.
    virtual int ExecutionOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnContactBegin(const Contact2D&) {}
    virtual void OnContactEnd(const Contact2D&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    // Frame tasks and delayed calls owned by this component.
    TaskHandle StartTask(FrameTask task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;
    TaskHandle Invoke(std::function<void()> fn, float delay);
    TaskHandle InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvokes();

    template <class T>
    T* GetComponent() const;

    bool started() const { return m_Started; }
    bool created() const { return m_Created; }

    // The per-frame hooks, as bits: the loop visits a component only for those its type overrides.
    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    template <class T>
    friend T* ComponentCast(Component* c);
    GameObject* m_GameObject = nullptr;
    ComponentType* m_ComponentType = nullptr;  // the concrete type's record; null: not built by AddComponent
    uint8_t m_FrameHooks = kAllHooks;
    uint64_t m_Seq = 0;
    int m_Order = 0;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_Registered = false;
    bool m_EnableCalled = false;  // OnEnable has run and OnDisable has not since
    bool m_Live = false;          // started, enabled and active: receives per-frame callbacks
    bool m_Destroying = false;
    bool m_DestroyRequested = false;
    bool m_StartQueued = false;
};

// The FrameHook bits of the hooks T (or a class between it and Component) overrides.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>)
        hooks |= Component::kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>)
        hooks |= Component::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
        hooks |= Component::kLateUpdateHook;
    return hooks;
}

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        if (!c->m_ComponentType) return dynamic_cast<T*>(c);
        const int id = ComponentType::Id<T>();
        switch (c->m_ComponentType->Get(id)) {
            case ComponentType::kNo:
                return nullptr;
            case ComponentType::kYes:
                // Component is never a virtual base, so a checked downcast is a static one.
                if constexpr (std::is_base_of_v<Component, T>)
                    return static_cast<T*>(c);
                else
                    return dynamic_cast<T*>(c);
            default: {
                T* t = dynamic_cast<T*>(c);
                c->m_ComponentType->Set(id, t != nullptr);
                return t;
            }
        }
    }
}

}  // namespace engine
