#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: owns its root objects. A scene is "live" once activated; objects built into a
// scene that is not live yet get their OnCreate when it goes live.
class Scene {
  public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return m_Name; }
    bool isLive() const { return m_Live; }

    GameObject* CreateGameObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    GameObject* Find(std::string_view name) const;  // depth first over the whole scene

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    std::unique_ptr<GameObject> TakeRoot(GameObject* go);
    void AddRoot(std::unique_ptr<GameObject> go);

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    bool m_Live = false;
};

}  // namespace engine
