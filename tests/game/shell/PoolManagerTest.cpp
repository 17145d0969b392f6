/*
 * Tests a pool of ready-made objects, declared per type, that are lent out and given back by
 * switching them off. An object counts as free while it is inactive, so there is no separate list
 * of borrowed ones, and a caller that forgets to activate one may see it lent again. MakePool
 * fills in the declarations before the pool builds itself, and the tests then compare slots,
 * amounts and the pool's children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/shell/PoolManager.h"

namespace {

// The child is named after the template, "A" giving "APart", so a test can tell which template an
// object was built from. The builder keeps the pointer and not a copy, so the name must outlive
// the prefab, as a literal does.
engine::PrefabRef Template(const char* name) {
    return engine::Prefab::Make(
        name, [name](engine::GameObject& go) { go.CreateChild(std::string(name) + "Part"); });
}

class PoolManagerTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        engine->sceneManager().CreateLiveScene("Match");
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    // A pool built from these declarations, as the scene data gives them before its creation.
    PoolManager* MakePool(std::vector<PoolsList> lists) {
        // While the scope is open the pool's own set-up waits. It ends on return, when poolsList
        // is already filled, so tests can use the pool without running a frame.
        engine::Engine::ConstructionScope scope;
        auto* pool = engine->CreateGameObject("Pool")->AddComponent<PoolManager>();
        pool->poolsList = std::move(lists);
        return pool;
    }
    static PoolsList List(std::vector<PoolTargetObject> targets) { return {"Effects", std::move(targets)}; }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(PoolManagerTest, FirstDeclarationOfATypeWinsAndNoPoolIsSkipped) {
    auto a = Template("A"), b = Template("B"), x = Template("X");
    PoolManager* pool =
        MakePool({List({{"hit", 3, a, PoolObjectType::HitEffect}, {"none", 2, x, PoolObjectType::NoPool}}),
                  List({{"hit again", 5, b, PoolObjectType::HitEffect},
                        {"fireworks", 2, b, PoolObjectType::FireWorkEffect}})});
    EXPECT_EQ(PoolManager::Instance.get(), pool);
    EXPECT_TRUE(pool->initialized());
    PoolObjectList* hits = pool->GetListObjectByType(PoolObjectType::HitEffect);
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->amount, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hits->list[i]);
        EXPECT_FALSE(hits->list[i]->activeSelf());
        EXPECT_EQ(hits->list[i]->parent(), &pool->gameObject());
        EXPECT_NE(hits->list[i]->FindChild("APart"), nullptr);
    }
    // The list has more slots than amount says; those past the last object are empty.
    EXPECT_FALSE(hits->list[3]);
    EXPECT_EQ(pool->GetListObjectByType(PoolObjectType::NoPool), nullptr);
    EXPECT_EQ(pool->GetListObjectByType(PoolObjectType::FireWorkEffect)->amount, 2);
    // Three hit effects and two fireworks make five. The second hit declaration and the NoPool one
    // added nothing.
    EXPECT_EQ(pool->gameObject().children().size(), 5u);

    pool->Init();  // built once
    EXPECT_EQ(pool->gameObject().children().size(), 5u);
}

TEST_F(PoolManagerTest, AllBusyGrowsByACopyOfSlotZeroUpToFifty) {
    PoolManager* pool = MakePool({List({{"hit", 2, Template("A"), PoolObjectType::HitEffect}})});
    PoolObjectList* hits = pool->GetListObjectByType(PoolObjectType::HitEffect);
    hits->list[0]->transform().SetLocalScale({2, 2, 1});  // slot 0's current state is what is copied

    // GetFreeObject places the object and activates it, which also marks it as taken.
    // GetFreeObjectByType, used further down, leaves both to the caller.
    engine::GameObject* one = pool->GetFreeObject(PoolObjectType::HitEffect, {1, 2, 0});
    engine::GameObject* two = pool->GetFreeObject(PoolObjectType::HitEffect, {3, 4, 0});
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_TRUE(one->activeSelf());
    EXPECT_EQ(one->transform().position(), (engine::Vec3{1, 2, 0}));
    // Both objects are busy and growth is declined, so the answer is null and the amount stays at
    // 2.
    EXPECT_EQ(pool->GetFreeObjectByType(PoolObjectType::HitEffect, false), nullptr);  // no growth asked
    EXPECT_EQ(hits->amount, 2);

    engine::GameObject* grown = pool->GetFreeObjectByType(PoolObjectType::HitEffect);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(hits->amount, 3);
    EXPECT_EQ(hits->list[2].get(), grown);
    EXPECT_FALSE(grown->activeSelf());  // lent out inactive by this call
    EXPECT_EQ(grown->parent(), &pool->gameObject());
    EXPECT_EQ(grown->transform().localScale(), (engine::Vec3{2, 2, 1}));
    EXPECT_NE(grown->FindChild("APart"), nullptr);
    // Without this the object would still count as free, the loop below would get it first, and
    // the pool would end one short of fifty.
    grown->SetActive(true);

    // From 3 objects, 47 more requests each add one, which brings the pool exactly to its limit of
    // 50.
    for (int i = 3; i < PoolManager::MAX_POOL_PER_OBJ; ++i)
        ASSERT_NE(pool->GetFreeObject(PoolObjectType::HitEffect, {}), nullptr) << i;
    EXPECT_EQ(hits->amount, 50);
    // At the limit a request gives null and does not take an object back from its user.
    EXPECT_EQ(pool->GetFreeObject(PoolObjectType::HitEffect, {}), nullptr);
    EXPECT_EQ(hits->amount, 50);

    // Given back by deactivating: reused, no growth.
    hits->list[7]->SetActive(false);
    EXPECT_EQ(pool->GetFreeObject(PoolObjectType::HitEffect, {}), hits->list[7].get());
}

TEST_F(PoolManagerTest, ResetAllFreesEveryObject) {
    PoolManager* pool = MakePool({List({{"hit", 3, Template("A"), PoolObjectType::HitEffect},
                                        {"fireworks", 1, Template("F"), PoolObjectType::FireWorkEffect}})});
    // Five requests to a pool of three use up its objects and add two copies.
    for (int i = 0; i < 5; ++i) pool->GetFreeObject(PoolObjectType::HitEffect, {});
    pool->GetFreeObject(PoolObjectType::FireWorkEffect, {});
    pool->ResetAll();
    for (const auto& go : pool->gameObject().children()) EXPECT_FALSE(go->activeSelf());
    PoolObjectList* hits = pool->GetListObjectByType(PoolObjectType::HitEffect);
    // The reset frees the objects but does not shrink the pool, so the two copies stay.
    EXPECT_EQ(hits->amount, 5);
    // The search begins at slot 0, so after a reset that object is lent first.
    EXPECT_EQ(pool->GetFreeObject(PoolObjectType::HitEffect, {}), hits->list[0].get());
}

TEST_F(PoolManagerTest, RequestsWithoutAPoolGiveNone) {
    // A declared amount of 0 leaves no slot 0 to copy, so this pool cannot grow either.
    PoolManager* pool = MakePool({List({{"empty", 0, Template("E"), PoolObjectType::FreezeOppsEnd},
                                        {"hit", 1, Template("A"), PoolObjectType::HitEffect}})});
    // Covers a type that was not declared, the empty pool, the two special values and numbers that
    // name no declared type; all must give null.
    for (PoolObjectType type :
         {PoolObjectType::EffectSkillIceEnd, PoolObjectType::FreezeOppsEnd, PoolObjectType::NoPool,
          PoolObjectType::Limit, static_cast<PoolObjectType>(-1), static_cast<PoolObjectType>(150)}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(pool->GetFreeObject(type, {1, 1, 0}), nullptr);
        EXPECT_EQ(pool->GetFreeObjectByType(type), nullptr);
    }
    // The empty pool does have a list, unlike NoPool. The single child shows that the failed
    // requests created nothing.
    EXPECT_EQ(pool->GetListObjectByType(PoolObjectType::FreezeOppsEnd)->amount, 0);
    EXPECT_EQ(pool->gameObject().children().size(), 1u);
}

}  // namespace
