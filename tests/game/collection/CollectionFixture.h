#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"

namespace collectiontest {

// A fresh engine with a live scene, an empty memory store and a fresh dispatcher that records
// every ActiveBuySuccess post together with the balance stored at that moment.
class CollectionTest : public GameProcessTest {
  protected:
    struct Purchase {
        int posted;
        int storedAtPost;
    };

    void SetUp() override {
        GameProcessTest::SetUp();
        m_Engine = std::make_unique<engine::Engine>();
        m_Scene = &m_Engine->sceneManager().CreateLiveScene("Test");
        EventDispatcher::Instance().RegisterListener(EventID::ActiveBuySuccess, [this](const std::any& a) {
            purchases.push_back(
                {EventDispatcher::Unbox<int>(a, -1), engine::Prefs::Get().GetInt("DataTotalCoin")});
        });
    }
    void TearDown() override {
        m_Engine.reset();
        GameProcessTest::TearDown();
    }

    engine::IPreferenceStore& Store() { return engine::Prefs::Get(); }
    engine::GameObject* Make(const std::string& name) { return m_Scene->CreateGameObject(name); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Engine->Tick(1.f / 60.f);
    }

    std::vector<Purchase> purchases;
    std::unique_ptr<engine::Engine> m_Engine;
    engine::Scene* m_Scene = nullptr;
};

}  // namespace collectiontest
