/*
 * Drives an Animator through its public calls and checks what it writes to the transforms and
 * sprites below its object. The fixture builds a small scene, loads a controller from a JSON
 * asset, and records sprite changes instead of drawing them. Most tests then call Play or
 * SetTrigger, advance the clock by hand with Update, and compare poses with values worked out from
 * clip length and keys. One test goes through Engine::Tick instead, to tie the animator to game
 * time. The last test parses controller text without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A character like the match's: a head and a shoe on a pivot, animated by assets/anim/example.json.
class AnimatorTest : public ::testing::Test {
  protected:
    // The children exist before the controller is loaded, because its tracks name them by path
    // from the animator's object, such as "Head" and "Shoe/Pivot".
    void SetUp() override {
        Log::SetEcho(false, false);
        Log::Clear();
        m_Engine = std::make_unique<Engine>();
        Scene& s = m_Engine->sceneManager().CreateLiveScene("Test");
        body = s.CreateGameObject("Player");
        head = body->CreateChild("Head");
        pivot = body->CreateChild("Shoe")->CreateChild("Pivot");
        anim = body->AddComponent<Animator>();
        ASSERT_TRUE(anim->LoadController("anim/example.json"));
        // Replaces the default sprite handling, so a sprite key becomes a line such as "Head
        // art/effects/ice_block.svg" in shown and needs no SpriteRenderer on the head.
        anim->spriteSetter = [this](GameObject& go, const std::string& path) {
            shown.push_back(go.name + " " + path);
        };
    }
    void TearDown() override { m_Engine.reset(); }

    // Kick is read through this angle and Idle through HeadY. The expected angles fit a straight
    // swing from 0 to 60 degrees in 0.2 s and back to 0 at 0.4 s.
    float PivotZ() const { return pivot->transform().localEulerAngles().z; }
    float HeadY() const { return head->transform().localPosition().y; }

    std::unique_ptr<Engine> m_Engine;
    // These point into the scene that m_Engine owns, so they must not be used after TearDown.
    GameObject *body = nullptr, *head = nullptr, *pivot = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> shown;
};

// Both layers drive the head, but through different properties, so neither overwrites the other.
// Bob gives no length and takes it from its last key at 1 s, while Spin states its own. Extra
// starts in Still, which has no clip, so nothing rotates until Spin is played.
std::shared_ptr<const AnimatorController> TwoLayers() {
    return AnimatorController::Parse(R"({
      "clips": {
        "Bob": { "loop": true, "tracks": [
          { "path": "Head", "property": "localPosition", "keys": [ { "time": 0, "value": [0, 0, 5] }, { "time": 1, "value": [0, 2, 5] } ] } ] },
        "Spin": { "length": 1, "loop": true, "tracks": [
          { "path": "Head", "property": "localRotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 360 } ] } ] }
      },
      "layers": [
        { "name": "Base", "states": [ { "name": "Bob", "clip": "Bob" } ] },
        { "name": "Extra", "default": "Still",
          "states": [ { "name": "Still" }, { "name": "Spin", "clip": "Spin" } ] }
      ] })",
                                     "two-layers");
}

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsClip) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->Update(0.25f);
    EXPECT_NEAR(HeadY(), 1.05f, 1e-5f);
    anim->Update(1.0f);  // 1.25 s: a loop later, the same pose
    EXPECT_NEAR(HeadY(), 1.05f, 1e-5f);
    EXPECT_NEAR(anim->NormalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, PlayEntersAtANormalisedTimeAndRestartsACurrentState) {
    anim->Play("Kick", 0, 0.5f);  // half of 0.4 s: the top of the swing, shown at once
    EXPECT_TRUE(anim->IsCurrentState("Kick"));
    EXPECT_NEAR(PivotZ(), 60, 1e-4f);
    anim->Update(0.1f);
    // 0.2 s of entry offset plus 0.1 s puts the clip at 0.3 s, halfway down the swing.
    EXPECT_NEAR(PivotZ(), 30, 1e-4f);
    anim->Play("Kick", 0, 0.2f);  // already playing: starts again at a fifth of the clip
    EXPECT_NEAR(anim->NormalizedTime(), 0.2f, 1e-5f);
    // A fifth of 0.4 s is 0.08 s, and 60 * 0.08 / 0.2 = 24. Carrying on from the old 0.3 s would
    // have left the angle at 30.
    EXPECT_NEAR(PivotZ(), 24, 1e-4f);
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopGoesOnToItsNextStateAtItsEnd) {
    std::vector<std::string> ended;
    anim->onClipEnd = [&](int layer, const std::string& state) {
        // Layer and state are joined into one string, so a single comparison checks both arguments
        // and that the callback ran once.
        ended.push_back(std::to_string(layer) + state);
    };
    anim->Play("Kick");
    anim->Update(0.3f);
    EXPECT_TRUE(anim->IsCurrentState("Kick"));
    // The total is 0.5 s against a 0.4 s clip. The 0.1 s beyond the end is spent in Idle, whose
    // clip lasts 1 s, hence the normalised time of 0.1.
    anim->Update(0.2f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_NEAR(anim->NormalizedTime(), 0.1f, 1e-4f);  // the time left over carries on
    EXPECT_EQ(ended, std::vector<std::string>{"0Kick"});
    EXPECT_NEAR(PivotZ(), 0, 1e-4f);
}

TEST_F(AnimatorTest, TriggersFireTheirTransitionsAndWaitForTheirState) {
    anim->SetTrigger("Freeze");  // from any state
    anim->Update(0.01f);
    EXPECT_EQ(anim->CurrentStateName(), "FreezeSkill");
    // A trigger that no transition can use yet stays set across updates. Thaw then brings Idle
    // back, and one further update is needed before Jump is taken, so a single update does not
    // follow both transitions here.
    anim->SetTrigger("Jump");  // only from Idle: waits
    anim->Update(0.01f);
    EXPECT_EQ(anim->CurrentStateName(), "FreezeSkill");
    anim->SetTrigger("Thaw");
    anim->Update(0.01f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->Update(0.01f);  // the waiting Jump now applies
    EXPECT_EQ(anim->CurrentStateName(), "Jump");
    anim->SetTrigger("Jump");
    // Without the reset, this second Jump would stay pending and fire as soon as Idle returned,
    // and the last check would find Jump again.
    anim->ResetTrigger("Jump");
    anim->Update(0.3f);  // Jump at double speed: 0.5 s of clip, then Idle; no second jump
    anim->Update(0.01f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, StateAndAnimatorSpeedsScaleTime) {
    // The odd starting scale shows which axes the clip writes: x loses its -1 to the key's value,
    // and z keeps its 7.
    body->transform().SetLocalScale({-1, 1, 7});
    anim->Play("Jump");
    anim->speed = 0.5f;
    anim->Update(0.25f);  // x 2 (state) x 0.5 (animator): a quarter second of clip
    Vec3 s = body->transform().localScale();
    EXPECT_NEAR(s.x, 0.9f, 1e-5f);
    EXPECT_NEAR(s.y, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(s.z, 7.f);  // [x, y] keys leave z alone
}

TEST_F(AnimatorTest, SpriteKeysShowOnlyWhenTheyChange) {
    anim->Play("FreezeSkill");
    // Play shows the first picture at once, the second appears within the loop, and the wrap at
    // 0.2 s brings the first back. That makes three calls, although the pose is evaluated on six
    // updates as well as on Play.
    for (int i = 0; i < 6; ++i) anim->Update(0.04f);  // 0.24 s of a 0.2 s loop
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Head art/effects/ice_block.svg", "Head art/effects/particle_ice.svg",
                                        "Head art/effects/ice_block.svg"}));
}

TEST_F(AnimatorTest, SpriteKeysGoToTheSpriteRendererByDefault) {
    auto* sr = head->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite("art/heads/head_0.svg", 250, {0.5f, 0.2f});
    // With no setter installed, the key goes to the SpriteRenderer on the object that the track
    // names. Play alone is enough to change the picture, with no Update in between.
    anim->spriteSetter = nullptr;
    anim->Play("FreezeSkill");
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->path, "art/effects/ice_block.svg");
    EXPECT_FLOAT_EQ(sr->sprite->pixelsPerUnit, 250.f);  // keeps how the old picture sat
    EXPECT_FLOAT_EQ(sr->sprite->pivot.y, 0.2f);
}

TEST_F(AnimatorTest, RunsOnGameTimeInTheFrame) {
    m_Engine->Tick(0.1f);
    float y = HeadY();
    EXPECT_GT(y, 1.f);
    // Ticks go on at scale 0, so a pose that holds for ten frames shows that the animator uses
    // scaled time. The scale is static and is put back before the test goes on.
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) m_Engine->Tick(0.1f);
    EXPECT_FLOAT_EQ(HeadY(), y);
    Time::timeScale = 1;
    anim->Play("Kick");
    body->SetActive(false);
    body->SetActive(true);  // enabling again starts over in the default state
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, LayersPlayIndependently) {
    anim->SetController(TwoLayers());
    ASSERT_NE(anim->controller(), nullptr);
    EXPECT_EQ(anim->CurrentStateName(1), "Still");
    anim->Play("Spin", 1, 0.25f);
    anim->Update(0.5f);
    // A quarter of a 1 s clip plus 0.5 s is 0.75, and 0.75 * 360 = 270 degrees. Bob has meanwhile
    // run 0.5 s from its start, halfway from 0 to 2 in y.
    EXPECT_NEAR(head->transform().localEulerAngles().z, 270, 1e-3f);
    EXPECT_NEAR(HeadY(), 1.f, 1e-5f);  // Bob's length comes from its last key
    EXPECT_FLOAT_EQ(head->transform().localPosition().z, 5.f);
    EXPECT_TRUE(anim->IsCurrentState("Bob", 0));
    Log::Clear();
    // The controller has layers 0 and 1, so index 2 is the first one out of range.
    anim->Play("Spin", 2);
    EXPECT_TRUE(Log::Contains("missing layer 2", LogLevel::Warning));
}

TEST_F(AnimatorTest, BadRequestsAreLoggedAndChangeNothing) {
    anim->Play("Dance");
    EXPECT_TRUE(Log::Contains("no state \"Dance\"", LogLevel::Warning));
    EXPECT_EQ(anim->CurrentStateName(), "Idle");

    // The object still exists, only its path has changed, so the lookup by "Shoe/Pivot" fails.
    // Kick still plays, as the state check further down shows after 0.2 s of its 0.4 s.
    pivot->SetParent(body);  // "Shoe/Pivot" is gone
    anim->Play("Kick");
    anim->Update(0.1f);
    anim->Update(0.1f);
    int warnings = 0;
    for (const auto& e : Log::Entries())
        warnings += e.text.find("no child \"Shoe/Pivot\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);  // said once, not every frame

    EXPECT_FALSE(anim->LoadController("anim/missing.json"));
    EXPECT_TRUE(Log::Contains("anim/missing.json", LogLevel::Error));
    EXPECT_EQ(anim->CurrentStateName(), "Kick");  // keeps the controller it had

    // An animator without a controller accepts Play and Update and reports an empty state name.
    auto* bare = body->CreateChild("bare")->AddComponent<Animator>();
    bare->Play("Idle");
    bare->Update(1);
    EXPECT_EQ(bare->CurrentStateName(), "");
}

// Only text that is not a JSON object, or that has no layers, makes Parse return null with an
// error. Smaller mistakes cost just the faulty item and a warning. The "partial" text packs many
// of them together, so the counts below show what survives.
TEST(AnimatorControllerTest, ParsingKeepsWhatIsGoodAndReportsTheRest) {
    Log::SetEcho(false, false);
    Log::Clear();
    EXPECT_EQ(AnimatorController::Parse("{ not json", "broken"), nullptr);
    EXPECT_TRUE(Log::Contains("broken: not a JSON object", LogLevel::Error));
    EXPECT_EQ(AnimatorController::Parse(R"({"clips": {}})", "empty"), nullptr);
    EXPECT_TRUE(Log::Contains("empty: no layers", LogLevel::Error));

    auto c = AnimatorController::Parse(R"({
      "clips": {
        "A": { "length": 2, "tracks": [
          { "property": "colour", "keys": [ { "time": 0, "value": 1 } ] },
          { "property": "localScale", "keys": [ { "time": 1, "value": 2 }, { "time": 0, "value": [1, 1, 1] }, { "time": 0.5 } ] },
          { "property": "sprite", "keys": [] } ] }
      },
      "layers": [ { "default": "Nope",
        "states": [ { "name": "S", "clip": "A" }, { "name": "T", "clip": "Missing", "next": "Gone" }, { "clip": "A" } ],
        "transitions": [ { "from": "Any", "trigger": "go", "to": "Nowhere" }, { "from": "S", "trigger": "t", "to": "T" } ] } ]
    })",
                                       "partial");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->clips.size(), 1u);
    const AnimationClip& a = c->clips[0];
    // The stated length of 2 wins over the last key, which is at 1 s.
    EXPECT_FLOAT_EQ(a.length, 2.f);
    // Of three tracks, the one with an unknown property and the one without keys are dropped.
    ASSERT_EQ(a.tracks.size(), 1u);
    ASSERT_EQ(a.tracks[0].keys.size(), 2u);  // the key without a value is dropped; the rest sorted
    EXPECT_FLOAT_EQ(a.tracks[0].keys[0].time, 0.f);
    // A single number given for a scale fills all three axes.
    EXPECT_EQ(a.tracks[0].keys[1].value, (Vec3{2, 2, 2}));
    const AnimatorLayer& layer = c->layers[0];
    EXPECT_EQ(layer.states.size(), 2u);
    // A state whose clip is missing is kept with index -1, so transitions to it remain valid.
    EXPECT_EQ(layer.states[1].clip, -1);
    EXPECT_EQ(layer.transitions.size(), 1u);
    // The named default does not exist, so the layer falls back to its first state.
    EXPECT_EQ(layer.defaultState, "S");
    for (const char* text :
         {"unknown property \"colour\"", "track without keys", "bad key", "no clip \"Missing\"",
          "next state \"Gone\"", "state without a name", "transition needs", "default state \"Nope\""})
        EXPECT_TRUE(Log::Contains(text, LogLevel::Warning)) << text;
}
