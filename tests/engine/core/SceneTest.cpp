/*
 * Checks when objects and scenes come and go: destruction at the end of the frame, scene loads
 * that can be held back, objects that survive loads, and lookup by type. The tests request a
 * change, read the state while it is still pending, then run frames and read it again. Ref handles
 * show whether an object is still alive, and Recorder entries in the shared log show the order of
 * the teardown and creation hooks.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace coretest;

namespace {

// Empty component types that serve only as targets for typed lookups; they write nothing to the
// log.
class Marker : public Component {};
class Other : public Component {};

// Destroys another object from its OnDestroy, and its own child at once.
class Chain : public Component {
  public:
    Ref<GameObject> next;
    void OnDestroy() override {
        Calls().push_back(gameObject().name + ":Destroy");
        // A Ref turns false once its object is gone, so this also covers a link that was never
        // set.
        if (next) Destroy(next.get());
        // Removes the child while its parent is already being torn down, so the parent's own
        // teardown must cope with a child that has gone.
        if (auto* kid = gameObject().FindChild("kid")) Engine::Get().DestroyImmediate(kid);
    }
};

}  // namespace

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = Make("doomed");
    go->CreateChild("kid")->AddComponent<Recorder>();
    auto* m = go->AddComponent<Marker>();
    // The raw pointers dangle once the frame has destroyed the object, so the later checks go
    // through Refs.
    Ref<GameObject> ref(go);
    Ref<Marker> mref(m);
    Frames(1);
    Destroy(go);
    Destroy(go);  // twice is harmless
    EXPECT_TRUE(ref);
    EXPECT_EQ(go->GetComponent<Marker>(), m);  // usable for the rest of the frame
    EXPECT_EQ(go->name, "doomed");
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(mref);
    EXPECT_EQ(CountOf("kid:Destroy"), 1);
    EXPECT_LT(IndexOf("kid:Disable"), IndexOf("kid:Destroy"));
    EXPECT_EQ(m_Scene->Find("doomed"), nullptr);
}

TEST_F(CoreTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = Make("keeper");
    auto* rec = go->AddComponent<Recorder>();
    go->AddComponent<Marker>();
    Frames(1);
    Destroy(rec);
    // Destroying a component is deferred like destroying an object: it can still be found until
    // the frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), rec);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(CountOf("keeper:Destroy"), 1);
}

TEST_F(CoreTest, DestroysRequestedFromOnDestroyHappenInTheSameFrame) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->CreateChild("kid")->AddComponent<Recorder>();
    // The link runs from a to b, and b's own link stays empty, so the chain ends there. Destroying
    // a thus requests b's destruction from inside the teardown pass.
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>();
    Ref<GameObject> bref(b);
    Frames(1);
    Destroy(a);
    // A single frame must remove both, so requests made during the pass have to be handled before
    // it ends.
    Frames(1);
    EXPECT_FALSE(bref);
    EXPECT_EQ(CountOf("kid:Destroy"), 1);  // not twice, though its parent destroyed it from OnDestroy
}

TEST_F(CoreTest, SceneLoadIsHeldBackUntilActivationIsAllowed) {
    auto& sm = m_Engine->sceneManager();
    sm.RegisterScene("Next", [](Scene& s) { s.CreateGameObject("fresh")->AddComponent<Recorder>(); });
    GameObject* old = Make("old");
    old->AddComponent<Recorder>();
    Ref<GameObject> oldRef(old);
    Frames(1);

    auto op = sm.LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.f);
    // However many frames pass, a held load stops at 0.9 and the new scene's hooks stay unrun.
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(oldRef);  // the current scene runs on meanwhile
    EXPECT_EQ(CountOf("fresh:Create"), 0);
    EXPECT_EQ(sm.activeScene()->name(), "Test");

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(sm.activeScene()->name(), "Next");
    // The old scene is torn down before the new one's hooks run, so the two sets of components do
    // not overlap.
    EXPECT_LT(IndexOf("old:Destroy"), IndexOf("fresh:Create"));
    // The new scene's objects start in the same frame as the switch, not one frame later.
    EXPECT_EQ(CountOf("fresh:Start"), 1);
}

TEST_F(CoreTest, LoadOfAnUnknownSceneIsLoggedAndChangesNothing) {
    auto op = m_Engine->sceneManager().LoadSceneAsync("Nowhere");
    // The caller still gets an operation, already finished, so code that waits for it does not
    // wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Log::Contains("Nowhere", LogLevel::Error));
    Frames(1);
    EXPECT_EQ(m_Engine->sceneManager().activeScene()->name(), "Test");
}

TEST_F(CoreTest, ObjectsMarkedToSurviveLoadsKeepLiving) {
    auto& sm = m_Engine->sceneManager();
    // One marked from its scene's builder, before that scene goes live.
    sm.RegisterScene("Boot", [](Scene& s) {
        GameObject* early = s.CreateGameObject("early");
        early->AddComponent<Recorder>();
        DontDestroyOnLoad(early);
    });
    sm.RegisterScene("Other", [](Scene& s) { s.CreateGameObject("x"); });
    GameObject* keeper = Make("keeper");
    keeper->AddComponent<Recorder>();
    DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    sm.LoadScene("Boot");
    Frames(1);
    sm.LoadScene("Other");
    Frames(1);
    ASSERT_TRUE(ref);
    // Surviving a load works by moving the object into the persistent scene, which a load leaves
    // alone.
    EXPECT_EQ(keeper->scene(), &sm.persistentScene());
    EXPECT_EQ(CountOf("keeper:Destroy"), 0);
    EXPECT_EQ(CountOf("early:Start"), 1);
    EXPECT_EQ(CountOf("early:Destroy"), 0);
    int updates = CountOf("early:Update");
    Frames(3);
    EXPECT_EQ(CountOf("early:Update"), updates + 3);
    // Neither object had a frame before the Boot load, so equal counts mean that neither missed an
    // update during the two loads.
    EXPECT_EQ(CountOf("keeper:Update"), CountOf("early:Update"));
}

TEST_F(CoreTest, CreatingAnObjectBeforeAnySceneDoesNotRunAPendingLoad) {
    // The old engine is destroyed before the new one is built. Assigning the new one directly
    // would have both alive for a moment.
    m_Engine.reset();
    m_Engine = std::make_unique<Engine>();
    m_Engine->sceneManager().RegisterScene("Later", [](Scene& s) { s.CreateGameObject("l"); });
    auto op = m_Engine->sceneManager().LoadSceneAsync("Later");
    GameObject* early = CreateGameObject("early");
    // With no active scene, the object goes to the persistent scene instead of forcing the pending
    // load to run.
    EXPECT_EQ(early->scene(), &m_Engine->sceneManager().persistentScene());
    EXPECT_FLOAT_EQ(op->progress, 0.f);
    Frames(1);
    EXPECT_TRUE(op->isDone);
}

TEST_F(CoreTest, FindObjectOfTypeSeesOnlyActiveObjects) {
    GameObject* parent = Make("parent");
    auto* deep = parent->CreateChild("kid")->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), deep);
    // Deactivating the parent hides the child's component too, although the child itself was not
    // switched off.
    parent->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    auto* top = Make("top")->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), top);
    EXPECT_EQ(m_Engine->FindObjectsOfType<Marker>().size(), 1u);
    parent->SetActive(true);
    EXPECT_EQ(m_Engine->FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    Destroy(&top->gameObject());
    Frames(1);
    // With top gone, the search falls back to the component that was reactivated with its parent.
    EXPECT_EQ(FindObjectOfType<Marker>(), deep);
}

TEST_F(CoreTest, FindObjectOfTypeIgnoresAHeldBackScene) {
    m_Engine->sceneManager().RegisterScene("Held",
                                           [](Scene& s) { s.CreateGameObject("m")->AddComponent<Marker>(); });
    // The returned operation is not kept, so the load has to stay held without the caller holding
    // on to it.
    m_Engine->sceneManager().LoadSceneAsync("Held")->allowSceneActivation = false;
    Frames(2);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}
