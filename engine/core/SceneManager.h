#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A scene load in progress. progress reaches 0.9 once the scene is built and held back; it becomes
// 1 with isDone when the scene has been activated.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes registered by name with a builder. Loads replace the current scene and happen at the
// start of a frame; the new scene's OnCreate hooks all run before any of its OnStart.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : m_Engine(engine) {}
    ~SceneManager();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_Builders.count(name) != 0; }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at the start of the next frame.
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }

    Scene* activeScene() const { return m_Active.get(); }
    // The scene of objects that survive loads; created on first use.
    Scene& persistentScene();
    // A scene created directly (tests, tools): becomes the active scene, live at once.
    Scene& CreateLiveScene(const std::string& name);

    // Frame step 1.
    void ProcessLoads();
    void UnloadAll();
    std::vector<Scene*> LoadedScenes() const;

  private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
    };
    void Activate(Pending& p);

    Engine& m_Engine;
    std::map<std::string, SceneBuilder> m_Builders;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Persistent;
    std::vector<Pending> m_Pending;
};

}  // namespace engine
