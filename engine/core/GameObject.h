#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, layer, active state, a transform, components and children it owns.
class GameObject : public Object {
  public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    GameObject* parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    GameObject* CreateChild(std::string childName);
    // Moves this object under newParent (nullptr: a root of its scene). Keeps its world position
    // when worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    GameObject* FindChild(std::string_view childName) const;       // direct children
    GameObject* FindDescendant(std::string_view childName) const;  // depth first

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->m_ComponentType = ComponentType::Of<T>();
        static_cast<Component*>(raw)->m_FrameHooks = FrameHooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->m_Destroying)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_Children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_Components)
            if (!c->m_Destroying)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& ch : m_Children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    bool destroying() const { return m_Destroying; }
    // Changes whenever a component is added or starts being destroyed: lets a cache of this
    // object's components know it is stale.
    uint32_t componentsVersion() const { return m_ComponentsVersion; }
    // Changes whenever any object anywhere gains or loses a child, a component or its activation,
    // or starts being destroyed: lets a cache of a tree's shape know it is stale.
    static uint64_t HierarchyVersion() { return s_HierarchyVersion; }
    static void HierarchyChanged() { ++s_HierarchyVersion; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveCache(bool parentActive);
    void SetSceneRecursive(Scene* s);

    Transform m_Transform;
    Scene* m_Scene;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    uint32_t m_ComponentsVersion = 0;
    inline static uint64_t s_HierarchyVersion = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;  // cached; kept current by SetActive and SetParent
    bool m_Destroying = false;
    bool m_DestroyRequested = false;  // Destroy() was called; it happens at the end of the frame
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

}  // namespace engine
