/*
 * Keeps the object tree consistent while objects are created, moved and switched on or off. An
 * object in the tree is owned by its parent's child list or by its scene's root list, and
 * reparenting moves that one pointer between lists. Activity is cached and pushed down from parent
 * to children. The engine hears of a switch or move only when the cached state of the object
 * itself flips inside a live scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name_, Scene* scene)
    : name(std::move(name_)), m_Transform(*this), m_Scene(scene) {}

// Without the explicit clears, members would go in reverse order of declaration, so the components
// before the children.
GameObject::~GameObject() {
    // Children first, then components, so a component's destructor may still see its object.
    m_Children.clear();
    m_Components.clear();
}

void GameObject::UpdateActiveCache(bool parentActive) {
    HierarchyChanged();
    m_ActiveInHierarchy = parentActive && m_ActiveSelf;
    for (auto& c : m_Children) c->UpdateActiveCache(m_ActiveInHierarchy);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    bool was = m_ActiveInHierarchy;
    m_ActiveSelf = active;
    UpdateActiveCache(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
    Engine* e = Engine::Current();
    // Switching on a child of an inactive parent changes m_ActiveSelf but not the cached state, so
    // the engine is not called.
    if (!e || !m_Scene || !m_Scene->isLive() || was == m_ActiveInHierarchy) return;
    if (m_ActiveInHierarchy)
        e->OnBecameActive(this);
    else
        e->DeactivateHierarchy(this);
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName), m_Scene);
    GameObject* raw = child.get();
    raw->m_Parent = this;
    raw->m_ActiveInHierarchy = m_ActiveInHierarchy;
    m_Children.push_back(std::move(child));
    HierarchyChanged();
    return raw;
}

void GameObject::SetSceneRecursive(Scene* s) {
    m_Scene = s;
    for (auto& c : m_Children) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_Parent) return;
    for (GameObject* p = newParent; p; p = p->m_Parent)
        if (p == this) return;  // would make a cycle
    // Read before m_Parent changes, because the world position depends on the parent chain.
    Vec3 world = m_Transform.position();
    // Holds ownership between the two lists; erasing the list entry without it would delete this
    // object.
    std::unique_ptr<GameObject> self;
    if (m_Parent) {
        auto& sib = m_Parent->m_Children;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                sib.erase(it);
                break;
            }
    } else if (m_Scene) {
        self = m_Scene->TakeRoot(this);
    }
    if (!self) return;
    bool was = m_ActiveInHierarchy;
    m_Parent = newParent;
    if (newParent) {
        if (newParent->m_Scene != m_Scene) SetSceneRecursive(newParent->m_Scene);
        newParent->m_Children.push_back(std::move(self));
    } else if (m_Scene) {
        m_Scene->AddRoot(std::move(self));
    }
    if (worldPositionStays) m_Transform.SetPosition(world);
    // Runs after relinking, so the subtree takes its state from the new parent; a root counts as
    // having an active one.
    UpdateActiveCache(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
    Engine* e = Engine::Current();
    if (e && m_Scene && m_Scene->isLive() && was != m_ActiveInHierarchy) {
        if (m_ActiveInHierarchy)
            e->OnBecameActive(this);
        else
            e->DeactivateHierarchy(this);
    }
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : m_Children)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view childName) const {
    for (auto& c : m_Children) {
        if (c->name == childName) return c.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child beats the second child itself.
        if (auto* d = c->FindDescendant(childName)) return d;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The back pointer and ownership are in place before OnAttached, so the engine receives a
    // component that can reach its object.
    c->m_GameObject = this;
    Component* raw = c.get();
    m_Components.push_back(std::move(c));
    ++m_ComponentsVersion;
    HierarchyChanged();
    if (Engine* e = Engine::Current()) e->OnAttached(raw);
}

}  // namespace engine
