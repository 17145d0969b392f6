/*
 * Gives engine tests a live scene and a way to see the order in which component hooks run.
 * Recorder components append each hook call to one shared list, which IndexOf and CountOf then
 * search. CoreTest empties that list, builds a new engine and scene, and steps them with Frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace coretest {

// Every hook call of every Recorder, in order, as "name:Hook".
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one list for the whole program, even when several test
    // files include this header.
    static std::vector<std::string> calls;
    return calls;
}

// Gives the first match only, or -1 if the call was not made. Since -1 is less than any position,
// an order check should also make sure that the earlier call exists.
inline int IndexOf(const std::string& call) {
    auto& c = Calls();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i] == call) return static_cast<int>(i);
    return -1;
}

inline int CountOf(const std::string& call) {
    int n = 0;
    for (auto& c : Calls()) n += c == call;
    return n;
}

class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string tag = "", int order = 0) : m_Tag(std::move(tag)), m_OrderValue(order) {}
    int ExecutionOrder() const override { return m_OrderValue; }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnFixedUpdate() override { Note("Fixed"); }
    void OnLateUpdate() override { Note("Late"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    // Worked out at each call, so an untagged Recorder follows its object's current name. Two on
    // the same object need tags to be told apart.
    std::string Name() const { return m_Tag.empty() ? gameObject().name : m_Tag; }

  private:
    void Note(const char* hook) { Calls().push_back(Name() + ":" + hook); }
    std::string m_Tag;
    int m_OrderValue;
};

// A live scene with a fresh engine, stepped at 60 frames per second.
class CoreTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        // Cleared here and not in TearDown, since destroying the engine can still add entries.
        Calls().clear();
        m_Engine = std::make_unique<engine::Engine>();
        m_Scene = &m_Engine->sceneManager().CreateLiveScene("Test");
    }
    void TearDown() override {
        // The engine goes before the base class cleans up, so components are destroyed while the
        // process setup is still in place. m_Scene is invalid from here on.
        m_Engine.reset();
        EngineProcessTest::TearDown();
    }

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) m_Engine->Tick(dt);
    }
    engine::GameObject* Make(const std::string& name) { return m_Scene->CreateGameObject(name); }

    std::unique_ptr<engine::Engine> m_Engine;
    engine::Scene* m_Scene = nullptr;
};

}  // namespace coretest
