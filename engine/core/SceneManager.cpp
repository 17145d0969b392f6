/*
 * Queues scene loads by name and, in ProcessLoads, builds each one with its registered builder and
 * swaps it in for the active scene. The persistent scene is held separately, so those swaps leave
 * it alone until UnloadAll destroys it too.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Defined here because the header only forward-declares Scene, and the unique_ptr members need the
// full type to delete it.
SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_Builders[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // An unknown name returns an operation that is already done, so a caller polling isDone does
    // not wait forever.
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    m_Pending.push_back({op, nullptr});
    return op;
}

Scene& SceneManager::persistentScene() {
    if (!m_Persistent) {
        m_Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        m_Persistent->m_Live = true;
    }
    return *m_Persistent;
}

Scene& SceneManager::CreateLiveScene(const std::string& name) {
    persistentScene();
    if (m_Active) m_Engine.DestroyScene(std::move(m_Active));
    m_Active = std::make_unique<Scene>(name);
    m_Active->m_Live = true;
    return *m_Active;
}

void SceneManager::ProcessLoads() {
    persistentScene();
    // Loads finish in request order: a later load never activates before an earlier one.
    while (!m_Pending.empty()) {
        Pending& p = m_Pending.front();
        // A load held back by allowSceneActivation stays at the front with its scene built, so
        // later calls skip the builder.
        if (!p.built) {
            p.built = std::make_unique<Scene>(p.op->sceneName);
            Engine::ConstructionScope scope;
            m_Builders[p.op->sceneName](*p.built);
            p.op->progress = 0.9f;
        }
        if (!p.op->allowSceneActivation) break;
        // Moved out first, because the erase destroys the element p refers to.
        Pending done = std::move(p);
        m_Pending.erase(m_Pending.begin());
        Activate(done);
    }
}

void SceneManager::Activate(Pending& p) {
    if (m_Active) m_Engine.DestroyScene(std::move(m_Active));
    m_Active = std::move(p.built);
    m_Engine.ActivateScene(*m_Active);
    // Set after ActivateScene returns, so code running inside it still sees isDone false.
    p.op->progress = 1;
    p.op->isDone = true;
}

void SceneManager::UnloadAll() {
    m_Pending.clear();
    if (m_Active) m_Engine.DestroyScene(std::move(m_Active));
    if (m_Persistent) m_Engine.DestroyScene(std::move(m_Persistent));
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    if (m_Active) out.push_back(m_Active.get());
    if (m_Persistent) out.push_back(m_Persistent.get());
    return out;
}

}  // namespace engine
