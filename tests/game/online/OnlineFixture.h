#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "game/common/EventDispatcher.h"
#include "game/online/HttpBackendClient.h"
#include "game/online/OfflineBackendClient.h"
#include "game/online/PlayFabController.h"
#include "tests/server/TestBackend.h"

// A live scene with a fresh memory store, the shared HTTP client delivering in the frame, and the
// backend client of the test's choosing: a real backend on loopback or the offline one.
class OnlineTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        engine::Log::SetEcho(false, false);
        engine::Log::Clear();
        EventDispatcher::DestroyInstance();
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine = std::make_unique<engine::Engine>();
        engine::Net::Install(*engine);
        scene = &engine->sceneManager().CreateLiveScene("Test");
    }

    void TearDown() override {
        engine.reset();
        engine::Net::Shutdown();
        Backend::Install(nullptr);
        engine::Settings::Install(engine::Settings());
        engine::Prefs::Install(nullptr);
        EventDispatcher::DestroyInstance();
    }

    // The settings and the client a player gets with PITCHSIDE_BACKEND pointing at `server`.
    void UseBackend(const TestBackend& server) {
        engine::Settings settings;
        settings.Set("backend", server.url());
        engine::Settings::Install(settings);
        Backend::Install(std::make_unique<HttpBackendClient>(server.url()));
    }
    OfflineBackendClient* UseOffline() {
        engine::Settings::Install(engine::Settings());
        auto client = std::make_unique<OfflineBackendClient>();
        OfflineBackendClient* raw = client.get();
        Backend::Install(std::move(client));
        return raw;
    }

    // The profile controller as the scene data builds it.
    PlayFabController* AddController(const std::string& gameCenterId = "device-1", bool isLoginSNS = true) {
        engine::Engine::ConstructionScope scope;
        auto* c = scene->CreateGameObject("PlayFabController")->AddComponent<PlayFabController>();
        c->playFabId = "PITCHSIDE";
        c->gameCenterId = gameCenterId;
        c->isLoginSNS = isLoginSNS;
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }
    // Frames until the condition holds, a millisecond of real time apart, for at most five seconds.
    template <class F>
    bool RunUntil(F&& done, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine->Tick(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets every request in flight come back.
    bool Settle() {
        return RunUntil([] { return engine::Net::Http().Pending() == 0; });
    }

    static std::string Stored() {
        return engine::Prefs::Get().GetString(PlayFabController::KEY_LOCAL_USER_DATA);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};
