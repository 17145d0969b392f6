/*
 * Builds objects by running a stored function on a fresh object, and copies an object by running
 * its template again. A copy takes over the transform and active state of the original's top
 * object; other changes made since building are not carried over.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

PrefabRef Prefab::Make(std::string name, Builder builder) {
    return std::make_shared<Prefab>(std::move(name), std::move(builder));
}

GameObject* Prefab::Instantiate(GameObject* parent, bool active) const {
    Engine::ConstructionScope scope;
    GameObject* go = parent ? parent->CreateChild(m_Name) : Engine::Get().CreateGameObject(m_Name);
    // Done before the builder runs, so children it creates start inactive in the hierarchy too.
    if (!active) go->SetActive(false);
    go->AddComponent<PrefabOrigin>()->prefab = shared_from_this();
    if (m_Builder) m_Builder(*go);
    return go;
}

GameObject* CloneObject(const GameObject& original, GameObject* parent) {
    auto* origin = original.GetComponent<PrefabOrigin>();
    if (!origin || !origin->prefab) {
        Log::Warning("cannot copy \"" + original.name + "\": it was not built from a template");
        return nullptr;
    }
    // Built inactive so the transform is in place before SetActive can trigger activation.
    GameObject* copy = origin->prefab->Instantiate(parent, false);
    const Transform& t = original.transform();
    copy->transform().SetLocalPosition(t.localPosition());
    copy->transform().SetLocalEulerAngles(t.localEulerAngles());
    copy->transform().SetLocalScale(t.localScale());
    copy->SetActive(original.activeSelf());
    return copy;
}

}  // namespace engine
