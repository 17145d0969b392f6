/*
 * Checks which instance survives for the three singleton bases, PersistentSingleton, Singleton and
 * TSingleton, as scenes are loaded and reloaded. Scene builders registered in SetUp create the
 * instances, Load switches scene and runs two frames, and the tests then compare the registered
 * instance, its scene and the number of live objects. A Ref to an earlier instance shows whether
 * it was destroyed. The classes keep static state that outlives a scene, so the order of loads
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/PersistentSingleton.h"
#include "game/common/Singleton.h"
#include "game/common/TSingleton.h"

namespace {

class Keeper : public PersistentSingleton<Keeper> {
  public:
    int value = 0;
    // Counts the starts of all instances together, so a duplicate that got as far as starting
    // would show up here.
    static inline int starts = 0;
    void OnStart() override { ++starts; }
};

class Bound : public Singleton<Bound> {};

class Kind : public TSingleton<Kind> {};

// Reaches for the Kind instance from its own creation hook.
class Asker : public engine::Component {
  public:
    // Static, so the result can be read without having to find the component again.
    static inline engine::Ref<Kind> found;
    // Begins as Single, so that reading Persistent later proves the hook ran and asked.
    static inline SingletonType kindWhenAsked = SingletonType::Single;
    void OnCreate() override {
        kindWhenAsked = Kind::TypeRef();
        found = Kind::Instance();
    }
};

// Scene "A" brings a Keeper and a Bound; scene "B" a Kind of the kind set in `kindOfB`.
class SingletonTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        // Statics outlive a test, so they are put back before the new engine exists.
        Keeper::starts = 0;
        Asker::found.reset();
        engine = std::make_unique<engine::Engine>();
        engine->sceneManager().RegisterScene("A", [](engine::Scene& s) {
            s.CreateGameObject("Keeper")->AddComponent<Keeper>();
            s.CreateGameObject("Bound")->AddComponent<Bound>();
        });
        // Reads kindOfB when the scene is built, not when it is registered, so a test can change
        // the kind between loads.
        engine->sceneManager().RegisterScene("B", [this](engine::Scene& s) {
            s.CreateGameObject("Kind")->AddComponent<Kind>()->m_Type = kindOfB;
        });
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }
    // Two frames pass after the request, so that creation, start and the removal of duplicates are
    // over before a test looks.
    void Load(const char* scene) {
        engine->sceneManager().LoadScene(scene);
        engine->Tick(1.f / 60);
        engine->Tick(1.f / 60);
    }
    template <class T>
    size_t Live() const {
        return engine->FindObjectsOfType<T>().size();
    }

    SingletonType kindOfB = SingletonType::Single;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(SingletonTest, ReloadedScenesPersistentCopyIsDestroyedUnstartedAndTheFirstKeepsItsState) {
    Load("A");
    Keeper* first = Keeper::s_Instance();
    ASSERT_NE(first, nullptr);
    // The first instance leaves scene A for the persistent scene, which is why the reloads below
    // do not take it along.
    EXPECT_EQ(first->gameObject().scene(), &engine->sceneManager().persistentScene());
    first->value = 42;
    // Each load builds another Keeper, which must give way to the first. Three were created in
    // all, yet the start count stays at 1.
    Load("A");
    Load("A");
    EXPECT_EQ(Keeper::s_Instance(), first);
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(Keeper::starts, 1);
    EXPECT_EQ(Live<Keeper>(), 1u);
    // One root means that the duplicates' objects are gone too, not just their components.
    EXPECT_EQ(engine->sceneManager().persistentScene().roots().size(), 1u);
}

TEST_F(SingletonTest, SceneBoundSingletonResolvesToTheNewScenesInstance) {
    Load("A");
    // Watches the first instance without keeping it alive: the reload must destroy it and register
    // the one from the new scene.
    engine::Ref<Bound> old(Bound::s_Instance());
    ASSERT_TRUE(old);
    Load("A");
    EXPECT_FALSE(old);
    Bound* now = Bound::s_Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->gameObject().scene(), engine->sceneManager().activeScene());
    EXPECT_TRUE(Bound::s_InstanceExists());

    // With nothing registered the live one is found; a destroyed one counts as none.
    Bound::SetInstance(nullptr);
    EXPECT_EQ(Bound::s_Instance(), now);
    engine->Destroy(&now->gameObject());
    // Destroy takes effect during the frame, so the checks have to come after it.
    engine->Tick(1.f / 60);
    EXPECT_FALSE(Bound::s_InstanceExists());
    EXPECT_EQ(Bound::s_Instance(), nullptr);
}

TEST_F(SingletonTest, SecondInstanceInOneSceneDestroysItsWholeObject) {
    Load("A");
    engine::GameObject* extra = engine->CreateGameObject("Extra");
    // The child shows that a duplicate takes down its object with everything below it, not only
    // the Bound component.
    extra->CreateChild("Child");
    extra->AddComponent<Bound>();
    engine::Ref<engine::GameObject> ref(extra);
    engine->Tick(1.f / 60);
    EXPECT_FALSE(ref);
    // The one left is the instance scene A brought.
    EXPECT_EQ(Live<Bound>(), 1u);
}

TEST_F(SingletonTest, TSingletonKindReadsPersistentBeforeAnyInstance) {
    EXPECT_EQ(Kind::TypeRef(), SingletonType::Persistent);
    EXPECT_EQ(Kind::Instance(), nullptr);
    // Scene "C" asks for the instance from a creation hook that runs before the instance's own:
    // the class kind still reads Persistent, so the found instance is kept across loads although
    // its own kind is Single.
    engine->sceneManager().RegisterScene("C", [](engine::Scene& s) {
        // Created before Kind on purpose, so that its hook runs while Kind's own has not yet set
        // the class kind.
        s.CreateGameObject("Asker")->AddComponent<Asker>();
        s.CreateGameObject("Kind")->AddComponent<Kind>();
    });
    Load("C");
    ASSERT_TRUE(Asker::found);
    EXPECT_EQ(Asker::kindWhenAsked, SingletonType::Persistent);
    EXPECT_EQ(Kind::TypeRef(), SingletonType::Single);  // its own creation hook has run since
    // Scene A has no Kind of its own, so the instance found afterwards can only be the one carried
    // over.
    Load("A");
    EXPECT_TRUE(Asker::found);
    EXPECT_EQ(Kind::Instance(), Asker::found.get());
    EXPECT_EQ(Live<Kind>(), 1u);
}

TEST_F(SingletonTest, TSingletonSingleBelongsToItsSceneAndPersistentSurvives) {
    kindOfB = SingletonType::Single;
    Load("B");
    // Taken as a Ref because the second load has to destroy this instance: a Single one goes with
    // its scene.
    engine::Ref<Kind> first(Kind::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(Kind::TypeRef(), SingletonType::Single);
    Load("B");
    EXPECT_FALSE(first);
    ASSERT_NE(Kind::Instance(), nullptr);
    EXPECT_EQ(Kind::Instance()->gameObject().scene(), engine->sceneManager().activeScene());

    // Forgets the kind left over from the first half, and the unload removes its instance, so the
    // persistent half starts as if no Kind had existed.
    Kind::ResetClassState();
    engine->sceneManager().UnloadAll();
    kindOfB = SingletonType::Persistent;
    Load("B");
    engine::Ref<Kind> keeper(Kind::Instance());
    ASSERT_TRUE(keeper);
    Load("B");
    // The Kind built by the second load gives way to the one already kept, so a single instance
    // remains in the persistent scene.
    EXPECT_EQ(Kind::Instance(), keeper.get());
    EXPECT_EQ(keeper->gameObject().scene(), &engine->sceneManager().persistentScene());
    EXPECT_EQ(Live<Kind>(), 1u);
}

}  // namespace
