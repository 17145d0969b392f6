#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

// A template: a named function that fills a fresh object with its components and children.
// Instantiating builds the whole object before any of its hooks run.
class Prefab : public std::enable_shared_from_this<Prefab> {
  public:
    using Builder = std::function<void(GameObject&)>;
    static PrefabRef Make(std::string name, Builder builder);

    // Builds a copy under parent (nullptr: a root of the active scene). An inactive copy gets its
    // OnCreate when it is first activated.
    GameObject* Instantiate(GameObject* parent = nullptr, bool active = true) const;
    const std::string& name() const { return m_Name; }

    Prefab(std::string name, Builder builder) : m_Name(std::move(name)), m_Builder(std::move(builder)) {}

  private:
    std::string m_Name;
    Builder m_Builder;
};

// Remembers which template built an object, so the object can be copied later.
class PrefabOrigin : public Component {
  public:
    PrefabRef prefab;
};

// A copy of an object made from the template that built it, with the object's current transform
// and active state. Objects not built from a template cannot be copied: returns nullptr.
GameObject* CloneObject(const GameObject& original, GameObject* parent);

}  // namespace engine
