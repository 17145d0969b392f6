/*
 * Owns the root objects of a scene and hands them over when they are reparented. Deeper objects
 * are reached and owned through their roots.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() {
    m_Roots.clear();
}

GameObject* Scene::CreateGameObject(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    m_Roots.push_back(std::move(go));
    return raw;
}

// Inactive objects are found too; with duplicate names the first in depth-first order wins.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& r : m_Roots) {
        if (r->name == name) return r.get();
        if (auto* d = r->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
    for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it)
        if (it->get() == go) {
            // Moved out before the erase, which would otherwise delete the object.
            auto p = std::move(*it);
            m_Roots.erase(it);
            return p;
        }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> go) {
    // The whole subtree is repointed, since it may come from another scene.
    go->SetSceneRecursive(this);
    m_Roots.push_back(std::move(go));
}

}  // namespace engine
