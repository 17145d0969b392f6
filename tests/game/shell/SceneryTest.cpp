/*
 * Checks the decorative parts of the scenes: the stadium crowd, the flip-book, spinning and
 * drifting objects, the camera fit, the logo stars and the one-off effects. A test builds its
 * objects in the live scene of ShellTest, sets the public fields of a component, lets Frames or
 * Seconds advance the engine and then reads back sprites, positions or active flags. Sprites are
 * told apart by path alone, so the helpers put group, look and layer into the name. Components
 * that draw or start at enable are switched off and on again once their fields are set. Random
 * picks are checked by rules that hold for each draw, or by ranges over many draws.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/AnimPlay.h"
#include "game/shell/AudienceByStadium.h"
#include "game/shell/AudienceData.h"
#include "game/shell/EffectRotateToVelocity.h"
#include "game/shell/MapObject.h"
#include "game/shell/MovementGameObject.h"
#include "game/shell/ParticleDestroy.h"
#include "game/shell/ResizeCamera.h"
#include "game/shell/RotateZ.h"
#include "game/shell/ShowStarsAtLogo.h"

namespace {

using engine::GameObject;
using engine::SpriteRef;

// The name comes back as sprite->path, which is how the tests recognise a picture.
SpriteRef Pic(const std::string& name) {
    return engine::MakeSprite(name);
}

// A group of `looks` looks over two layers: "g<group>l<look>/<layer>".
GroupsAudienceSprite Group(int group, int looks) {
    // Group(1, 2) holds the pictures g1l0/0 and g1l0/1 for its first look, g1l1/0 and g1l1/1 for
    // its second. Keep `looks` at ten or fewer, because a test below reads the look index as a
    // single digit.
    GroupsAudienceSprite g;
    for (int l = 0; l < looks; ++l) {
        AudienceSprite s;
        // Two layers match the two children, Look and Shirts, that Crowd gives each position.
        for (int k = 0; k < 2; ++k)
            s.layer.push_back(
                Pic("g" + std::to_string(group) + "l" + std::to_string(l) + "/" + std::to_string(k)));
        g.audienceSprites.push_back(s);
    }
    return g;
}

// Adds the crowd builder to the shell fixture and serves the spin, drift, camera and star tests as
// well, which use only the scene and the clock.
class SceneryTest : public ShellTest {
  protected:
    // A stadium crowd as the stadium template builds it: the data on its own object, then one
    // position per group id, each with a full-colour layer and a shirt layer.
    AudienceByStadium* Crowd(std::vector<GroupsAudienceSprite> groups, std::vector<int> positionGroups,
                             std::vector<engine::Color> colors = {engine::Color::FromHex("#ff0000")}) {
        // One stadium at a time, as in a match: the data of an earlier one would win.
        if (auto* old = m_Stadium.get()) engine->DestroyImmediate(old);
        // The scope stays open until the function returns, so the data, the colours and the
        // positions are all filled in before the creation hooks run.
        engine::Engine::ConstructionScope scope;
        GameObject* stadium = scene->CreateGameObject("Stadium");
        m_Stadium = stadium;
        auto* data = stadium->CreateChild("AudienceData")->AddComponent<AudienceData>();
        data->groupAudienceSprite = std::move(groups);
        data->audienceColor = std::move(colors);
        auto* crowd = stadium->AddComponent<AudienceByStadium>();
        for (int id : positionGroups) {
            GameObject* pos = stadium->CreateChild("Crowd");
            for (const char* layer : {"Look", "Shirts"}) {
                auto* sr = pos->CreateChild(layer)->AddComponent<engine::SpriteRenderer>();
                // Green is a marker: it differs from the default red and from the other crowd
                // colours used here, so a layer that still has it was not recoloured.
                sr->color = engine::Color::FromHex("#00ff00");
            }
            // The order of positionGroups becomes the order of groupAudience, so tests address a
            // position by its index in that list.
            crowd->groupAudience.push_back({id, pos});
        }
        return crowd;
    }
    // Reads what one layer of a position shows: layer 0 is Look, layer 1 is Shirts. An empty
    // string means that no sprite has been set yet.
    static std::string Picture(const AudienceByStadium& crowd, size_t position, size_t layer) {
        auto* sr =
            crowd.groupAudience[position].audience->children()[layer]->GetComponent<engine::SpriteRenderer>();
        return sr->sprite ? sr->sprite->path : "";
    }
    engine::Ref<GameObject> m_Stadium;
};

TEST_F(SceneryTest, CrowdShirtLayersWearOneColourAndSwapLooksEveryTwoSeconds) {
    AudienceByStadium* crowd =
        Crowd({Group(0, 3)}, {0, 0}, {engine::Color::FromHex("#111111"), engine::Color::FromHex("#222222")});
    // One frame lets the crowd start and colour its shirts before the choice is read.
    Frames(1);
    // The colour is drawn at random, so the expectation is worked out from the index the crowd
    // reports. Both positions must then wear that same colour.
    const engine::Color chosen =
        crowd->RandomColor() == 0 ? engine::Color::FromHex("#111111") : engine::Color::FromHex("#222222");
    for (const Audience& a : crowd->groupAudience) {
        EXPECT_EQ(a.audience->children()[0]->GetComponent<engine::SpriteRenderer>()->color,
                  engine::Color::FromHex("#00ff00"));  // even layers keep their own colour
        EXPECT_EQ(a.audience->children()[1]->GetComponent<engine::SpriteRenderer>()->color, chosen);
    }
    // With the frame above this makes 115 frames, about 1.92 s, just short of the two-second
    // interval. The 0.2 s that follow bring it to 127 frames, about 2.12 s.
    Seconds(1.9f);
    EXPECT_EQ(Picture(*crowd, 0, 0), "");  // nothing swapped before the interval is over
    Seconds(0.2f);
    const std::string look = Picture(*crowd, 0, 0);
    ASSERT_FALSE(look.empty());
    // Only the last character differs between the layers of a look: if layer 0 shows g0l2/0, layer
    // 1 must show g0l2/1.
    EXPECT_EQ(Picture(*crowd, 0, 1), look.substr(0, look.size() - 1) + "1");  // both layers of one look
    // Runs to about 4.2 s, past the second swap, and looks at the other position this time.
    Seconds(2.1f);
    EXPECT_FALSE(Picture(*crowd, 1, 0).empty());
}

// Neighbouring positions must differ in look index even when their groups differ, and the rule
// carries over from the last position of one turn to the first of the next. With two looks this
// forces strict alternation: five positions go 0 1 0 1 0 and the next turn has to go 1 0 1 0 1.
TEST_F(SceneryTest, SuccessivePositionsNeverDrawTheSameLookWhileTheirGroupsHaveTwoOrMore) {
    for (int looks : {2, 3}) {
        SCOPED_TRACE(looks);
        // The last two positions share group 1, so the rule is tried within a group as well as
        // across groups.
        AudienceByStadium* crowd = Crowd({Group(0, looks), Group(1, looks)}, {0, 1, 0, 1, 1});
        Frames(1);
        // Declared outside the turn loop so that it survives from turn to turn, but inside the
        // loop over looks so that a new crowd starts with nothing to compare against.
        std::string last;
        for (int turn = 0; turn < 40; ++turn) {
            crowd->ChangeSprites();
            for (size_t p = 0; p < crowd->groupAudience.size(); ++p) {
                // The look index is the digit after "l"; positions in order alternate it.
                const std::string pic = Picture(*crowd, p, 0);
                // In g1l0/0 the letter l is at offset 2, so the character at offset 3, here 0, is
                // the look index.
                const std::string index = pic.substr(pic.find('l') + 1, 1);
                if (!last.empty()) {
                    EXPECT_NE(index, last) << "turn " << turn << " position " << p;
                }
                last = index;
            }
        }
    }
}

TEST_F(SceneryTest, ACrowdGroupWithOneLookNeverChanges) {
    // Position 1 uses the one-look group: it shows that look whenever the index fits it, and
    // otherwise keeps what it shows; it never shows anything else.
    AudienceByStadium* crowd = Crowd({Group(0, 3), Group(1, 1)}, {0, 1, 0});
    Frames(1);
    // Collects what position 1 shows over the turns. The empty string gets in while no index has
    // fitted its group yet, and is taken out before the comparison.
    std::set<std::string> seen;
    for (int turn = 0; turn < 30; ++turn) {
        crowd->ChangeSprites();
        seen.insert(Picture(*crowd, 1, 0));
    }
    seen.erase("");
    // The exact set asks for two things: the one look did turn up within the 30 turns, and nothing
    // else did.
    EXPECT_EQ(seen, (std::set<std::string>{"g1l0/0"}));

    // With a single look in the only group there is no other index to move to, so the rule against
    // repeats has to give way: both positions keep showing look 0.
    AudienceByStadium* alone = Crowd({Group(0, 1)}, {0, 0});
    Frames(1);
    for (int turn = 0; turn < 5; ++turn) alone->ChangeSprites();
    EXPECT_EQ(alone->RandomIndex(), 0);
    EXPECT_EQ(Picture(*alone, 0, 0), "g0l0/0");
    EXPECT_EQ(Picture(*alone, 1, 1), "g0l0/1");
}

TEST_F(SceneryTest, CrowdWithoutDataOrWithAGroupOutsideItStaysStandingWithoutFault) {
    // Built by hand instead of through Crowd, because Crowd would add the AudienceData whose
    // absence is tested here.
    engine::GameObject* go = scene->CreateGameObject("Stadium");
    auto* crowd = go->AddComponent<AudienceByStadium>();
    crowd->groupAudience.push_back({0, go->CreateChild("Crowd")});
    // Long enough to pass the two-second swap, so both the start and a swap run without data.
    Seconds(2.5f);
    EXPECT_TRUE(engine::Log::Contains("no AudienceData", engine::LogLevel::Warning));

    // A group id past the data reads as group 0; no colours leaves the layers' own.
    AudienceByStadium* wrong = Crowd({Group(0, 2)}, {7}, {});
    Seconds(2.5f);
    EXPECT_EQ(Picture(*wrong, 0, 0).substr(0, 2), "g0");
    EXPECT_EQ(wrong->groupAudience[0].audience->children()[1]->GetComponent<engine::SpriteRenderer>()->color,
              engine::Color::FromHex("#00ff00"));
}

// An index out of range falls back to the first group, but with no groups at all there is nothing
// to fall back to and the result is null.
TEST_F(SceneryTest, AudienceDataHandsOutGroupZeroForAnIndexOutside) {
    auto* data = scene->CreateGameObject("Data")->AddComponent<AudienceData>();
    EXPECT_EQ(data->GetDataAudience(0), nullptr);
    data->groupAudienceSprite = {Group(0, 1), Group(1, 2)};
    EXPECT_EQ(data->GetLength(), 2);
    // Comparing addresses shows that the caller gets the stored group itself and not a copy. Such
    // a pointer lasts only as long as the vector keeps its elements in place.
    EXPECT_EQ(data->GetDataAudience(1), &data->groupAudienceSprite[1]);
    // Covers the index just below the range, the first one past the end (2 for two groups) and one
    // far outside.
    for (int outside : {-1, 2, 99}) EXPECT_EQ(data->GetDataAudience(outside), &data->groupAudienceSprite[0]);
}

// ---- flip-book ----------------------------------------------------------------------------

class AnimPlayTest : public SceneryTest {
  protected:
    // Builds a flip-book of the three pictures a, b and c on an object of its own, so several can
    // run side by side in one test. The fields are set while the construction scope is open, so
    // the list is already there when the component is enabled.
    AnimPlay* Book(bool loop, bool hide, float speedFrame = 0.1f) {
        engine::Engine::ConstructionScope scope;
        GameObject* go = scene->CreateGameObject("Book");
        auto* anim = go->AddComponent<AnimPlay>();
        anim->spriteRender = go->AddComponent<engine::SpriteRenderer>();
        anim->listSprite = {Pic("a"), Pic("b"), Pic("c")};
        anim->isLoop = loop;
        anim->isHideOnEnd = hide;
        anim->speedFrame = speedFrame;
        return anim;
    }
    // The picture shown after each interval, starting with the one shown at enable.
    static std::string Shown(AnimPlay& a) { return a.spriteRender->sprite->path; }
};

TEST_F(AnimPlayTest, FirstPictureHoldsTwoIntervalsThenEachFollows) {
    AnimPlay* book = Book(true, false, 0.1f);
    std::string seq;
    // Samples are taken after frames 1, 7, 13 and so on up to 43, as 0.1 s is six frames.
    Frames(1);
    seq += Shown(*book);
    for (int i = 0; i < 7; ++i) {
        Seconds(0.1f);
        seq += Shown(*book);
    }
    // Eight samples: a at the start, a again after the first interval, then b, c, a, b, c, a. The
    // doubled first picture belongs to the start only; when the loop wraps, a is held for one
    // interval like the others.
    EXPECT_EQ(seq, "aabcabca");
}

TEST_F(AnimPlayTest, WithoutLoopStaysOnTheLastPictureOrHidesWhenAsked) {
    AnimPlay* stay = Book(false, false);
    AnimPlay* hide = Book(false, true);
    // Held as a Ref so that the checks below can tell an object that is only switched off from one
    // that is gone.
    engine::Ref<GameObject> hidden(&hide->gameObject());
    // The book needs about 0.4 s for a, a, b, c, so both have long finished.
    Seconds(1.f);
    EXPECT_EQ(Shown(*stay), "c");
    EXPECT_TRUE(stay->gameObject().activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(Shown(*hide), "c");

    // Shown again, it plays from the start.
    hidden->SetActive(true);
    // No frame has run since SetActive, so enabling alone must put back the first picture and the
    // index.
    EXPECT_EQ(Shown(*hide), "a");
    EXPECT_EQ(hide->IndexCurrent(), 0);
}

TEST_F(AnimPlayTest, DrawsIntoAPanelImageAndIgnoresAnEmptyList) {
    GameObject* go = scene->CreateGameObject("Star");
    auto* image = go->AddComponent<engine::Image>();
    auto* anim = go->AddComponent<AnimPlay>();
    anim->image = image;
    Frames(3);  // no pictures: nothing to show
    EXPECT_EQ(image->sprite, nullptr);
    anim->listSprite = {Pic("x"), Pic("y")};
    // The list was filled after the component had been enabled with nothing to play. Switching the
    // object off and on starts the play anew, this time with pictures.
    go->SetActive(false);
    go->SetActive(true);
    Seconds(0.3f);
    EXPECT_EQ(image->sprite->path, "y");
}

// ---- spin, drift, camera --------------------------------------------------------------------

TEST_F(SceneryTest, RotateZTurnsClockwiseForAPositiveSpeedAndCanPickItsDirection) {
    // A positive speed lowers the z angle: 90 degrees a second over 60 frames is 1.5 degrees a
    // frame and ends at -90. The tolerance of 0.5 is less than one frame's turn, so a skipped or
    // doubled frame fails.
    auto* spin = scene->CreateGameObject("Sun")->AddComponent<RotateZ>();
    spin->speed = 90;
    Seconds(1.f);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, -90.f, 0.5f);

    std::set<int> directions;
    for (int i = 0; i < 20; ++i) {
        auto* r = scene->CreateGameObject("Star")->AddComponent<RotateZ>();
        r->randomDirect = true;
        // The direction is drawn at enable, and randomDirect was set only after the component had
        // been added. Toggling the object draws again with the flag in place.
        r->gameObject().SetActive(false);
        r->gameObject().SetActive(true);
        directions.insert(r->rotateRight);
    }
    // The set proves that both signs occur and that no other value, such as 0, does. If both are
    // equally likely, 20 draws that all agree have a chance of about one in 500,000.
    EXPECT_EQ(directions, (std::set<int>{-1, 1}));
}

TEST_F(SceneryTest, DriftWrapsAtBothBoundsOnItsStartHeight) {
    struct Case {
        bool right;
        float startX, expectX;
    };
    // The start lies 0.15 inside the bound and a frame moves 0.1. Going right, the first frame
    // gives 9.95, still inside, and the second gives 10.05, which is past 10 and wraps to -10. The
    // left case mirrors this.
    for (const Case& c : {Case{true, 9.85f, -10.f}, Case{false, -9.85f, 10.f}}) {
        SCOPED_TRACE(c.right ? "right" : "left");
        GameObject* go = scene->CreateGameObject("Cloud");
        go->transform().SetPosition({c.startX, 3.f, 0});
        auto* drift = go->AddComponent<MovementGameObject>();
        drift->rangeLimit = {-10.f, 10.f};
        drift->isMoveRight = c.right;
        drift->speed = 6;  // 0.1 a frame
        Frames(1);
        go->transform().SetPosition({go->transform().position().x, 5.f, 0});  // pushed off its height
        Frames(1);
        // The object lands exactly on the opposite bound; the 0.05 it went too far is not carried
        // over.
        EXPECT_FLOAT_EQ(go->transform().position().x, c.expectX);
        // Wrapping also restores the height the object had at its start, undoing the push to 5.
        EXPECT_FLOAT_EQ(go->transform().position().y, 3.f);
        Frames(1);
        EXPECT_NEAR(go->transform().position().x, c.expectX + (c.right ? 0.1f : -0.1f), 1e-4f);
    }
}

TEST_F(SceneryTest, DriftFollowsTheObjectsOwnAxes) {
    GameObject* go = scene->CreateGameObject("Banner");
    // Turned by 90 degrees, the object's own right points up in the world, so a drift to the right
    // raises y and leaves x at 0.
    go->transform().SetLocalEulerAngles({0, 0, 90});
    auto* drift = go->AddComponent<MovementGameObject>();
    drift->isMoveRight = true;
    drift->speed = 1;
    Seconds(1.f);
    EXPECT_NEAR(go->transform().position().x, 0.f, 1e-3f);
    EXPECT_NEAR(go->transform().position().y, 1.f, 0.05f);
}

// Uses a controller with two states and one transition from Still to Wave, so that the current
// state tells whether the trigger has fired.
TEST_F(SceneryTest, DriftFiresItsAnimationTriggerOnceAfterItsStartTime) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultState = "Still";
    for (const char* name : {"Still", "Wave"}) {
        engine::AnimatorState state;
        state.name = name;
        layer.states.push_back(state);
    }
    // The target state and the trigger are both called Wave; the trigger name has to match
    // drift->triggerName below.
    layer.transitions = {{"Still", "Wave", "Wave"}};
    controller->layers = {layer};
    GameObject* go = scene->CreateGameObject("Banner");
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto* drift = go->AddComponent<MovementGameObject>();
    drift->animObject = anim;
    drift->triggerName = "Wave";
    drift->startTime = 1.f;
    // 54 frames are 0.9 s, before the start time of 1 s; the 12 frames that follow reach 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(anim->IsCurrentState("Still"));
    Seconds(0.2f);
    EXPECT_TRUE(anim->IsCurrentState("Wave"));
    // Back in Still, the transition is open again, so a second firing within the next two seconds
    // would show up as Wave.
    anim->Play("Still");
    Seconds(2.f);
    EXPECT_TRUE(anim->IsCurrentState("Still")) << "once only";
}

// The fit keeps the visible width at 19.2 and the lower edge at -4.36, and lets the height follow
// the aspect. At 16:9 the half height is 9.6 / (16 / 9) = 5.4 and the centre is at y = 1.04; at
// 4:3 they are 7.2 and 2.84.
TEST_F(SceneryTest, CameraFitShowsTheWholePitchAcrossAnyScreenShape) {
    struct Shape {
        const char* name;
        float aspect;
    };
    for (const Shape& s : {Shape{"16:9", 16.f / 9}, Shape{"4:3", 4.f / 3}, Shape{"19.5:9", 19.5f / 9},
                           Shape{"21:9", 21.f / 9}}) {
        SCOPED_TRACE(s.name);
        GameObject* go = scene->CreateGameObject("Main Camera");
        // Odd values for x and z show that the fit moves the camera in y only.
        go->transform().SetPosition({0.5f, 2.f, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        auto* fit = go->AddComponent<ResizeCamera>();
        fit->myCamera = cam;
        // Called directly with an aspect, so each shape is tried without changing the screen.
        fit->Fit(s.aspect);
        const float half = cam->orthographicSize;
        EXPECT_NEAR(half * 2 * s.aspect, 19.2f, 1e-4f);
        EXPECT_NEAR(go->transform().position().y - half, -4.36f, 1e-4f);
        EXPECT_EQ(go->transform().position().x, 0.5f);
        EXPECT_EQ(go->transform().position().z, -10.f);
        // The pitch from goal to goal, the ground and the crossbars (up to y = 0.2) stay in view.
        EXPECT_LE(go->transform().position().y - half, -3.2f);
        // The widest shape is the tight one for the top edge: at 21:9 the half height is about
        // 4.11, which puts the top at about 3.87.
        EXPECT_GE(go->transform().position().y + half, 0.2f);
    }
    // A non-negative bottom places the view's top edge there instead.
    GameObject* go = scene->CreateGameObject("Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* fit = go->AddComponent<ResizeCamera>();
    fit->belowposY = 0;
    // An aspect of 2 gives a half height of 9.6 / 2 = 4.8, so the centre goes to -4.8 and the top
    // edge lies at 0.
    fit->Fit(2.f);
    EXPECT_NEAR(go->transform().position().y, -cam->orthographicSize, 1e-5f);
}

TEST_F(SceneryTest, CameraFitOnStartReadsTheScreen) {
    // Set before the first frame, since the fit reads the screen when it starts. 1024 by 768 is
    // 4:3.
    engine::Screen::Set({1024, 768});
    GameObject* go = scene->CreateGameObject("Main Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    go->AddComponent<ResizeCamera>();  // no camera given: its own object's
    Frames(1);
    EXPECT_NEAR(cam->ViewSize().x, 19.2f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y - cam->orthographicSize, -4.36f, 1e-4f);
}

// ---- stars, effects, decorations --------------------------------------------------------------

TEST_F(SceneryTest, ASingleStarLightsUpOnEachTurn) {
    GameObject* star = scene->CreateGameObject("Star");
    // Starts dark, so that the star becoming active can only be the work of the logo component.
    star->SetActive(false);
    auto* stars = scene->CreateGameObject("Logo")->AddComponent<ShowStarsAtLogo>();
    stars->m_Stars = {star};
    stars->m_MinTime = 0.5f;
    stars->m_MaxTime = 1.0f;
    Frames(1);
    for (int turn = 0; turn < 5; ++turn) {
        EXPECT_GE(stars->RandomTime(), 0.5f);
        EXPECT_LE(stars->RandomTime(), 1.0f);
        int frames = 0;
        // The limit of 120 frames is two seconds, twice the longest wait, so a star that stays
        // dark fails the check below instead of hanging the test.
        while (!star->activeSelf() && frames < 120) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(star->activeSelf()) << "turn " << turn;
        // The shortest wait, 0.5 s, is 30 frames. Asking for 29 leaves one frame of slack, such as
        // the frame run before the loop.
        EXPECT_GE(frames, 29);
        // With one star the same index has to come up turn after turn, so a repeat must be allowed
        // here.
        EXPECT_EQ(stars->RandomPosition(), 0);
        star->SetActive(false);  // what the star's own animation does
    }
}

TEST_F(SceneryTest, StarsWithoutObjectsCountOnWithoutFault) {
    auto* stars = scene->CreateGameObject("Logo")->AddComponent<ShowStarsAtLogo>();
    // The list has an entry but no object behind it, so a turn that picks it has nothing to switch
    // on.
    stars->m_Stars = {nullptr};
    Seconds(3.f);
    EXPECT_EQ(stars->RandomPosition(), 0);
}

TEST_F(SceneryTest, EffectFacesItsBodysFlight) {
    engine::PhysicsWorld::Install(*engine);
    GameObject* ball = scene->CreateGameObject("Ball");
    auto* rb = ball->AddComponent<engine::RigidBody2D>();
    // Without gravity the velocity set below stays as it is during the frame, and the expected
    // angle can be exact.
    rb->SetGravityScale(0);
    GameObject* flame = ball->CreateChild("Flame");
    auto* face = flame->AddComponent<EffectRotateToVelocity>();
    face->myRigidbody2D = rb;
    ball->transform().SetLocalEulerAngles({0, 0, 30});  // the ball's own spin does not count
    struct Case {
        engine::Vec2 v;
        float angle;
    };
    // The angle is that of the velocity vector, counted anticlockwise from the x axis: (0, 2)
    // gives 90, (-3, 0) gives 180 and (1, -1) gives -45. The three differ in length as well, which
    // must not matter.
    for (const Case& c : {Case{{0, 2}, 90}, Case{{-3, 0}, 180}, Case{{1, -1}, -45}}) {
        rb->SetVelocity(c.v);
        Frames(1);
        EXPECT_NEAR(face->angle, c.angle, 0.5f);
        EXPECT_NEAR(flame->transform().rotation(), c.angle, 0.5f);
    }
}

// The removal must not depend on the object being active, so the second round switches it off a
// third of the way through.
TEST_F(SceneryTest, OneOffEffectRemovesItselfAfterItsTimeEvenWhenSwitchedOff) {
    for (bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff);
        GameObject* go = scene->CreateGameObject("Confetti");
        go->AddComponent<ParticleDestroy>()->time = 1.5f;
        // The Ref turns false once the object is destroyed, which a plain pointer could not show.
        engine::Ref<GameObject> ref(go);
        Seconds(0.5f);
        if (switchedOff) go->SetActive(false);
        // Together 84 frames, 1.4 s, so the object must still exist; the next 12 frames reach 1.6
        // s, past its 1.5 s.
        Seconds(0.9f);
        EXPECT_TRUE(ref);
        Seconds(0.2f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(SceneryTest, RandomDecorationSwitchesOneObjectOfItsListWithEvenOdds) {
    GameObject* a = scene->CreateGameObject("Birds");
    GameObject* b = scene->CreateGameObject("Plane");
    GameObject* host = scene->CreateGameObject("Decorations");
    auto* map = host->AddComponent<MapObject>();
    map->listParticle = {a, b};
    int on = 0;
    for (int i = 0; i < 200; ++i) {
        a->SetActive(!a->activeSelf());  // whatever they were, only the pick is set
        b->SetActive(!b->activeSelf());
        const bool wasA = a->activeSelf(), wasB = b->activeSelf();
        // Enabling the host makes one draw: which object, and whether it goes on or off. The host
        // is not the parent of the two, so toggling it leaves their own flags alone.
        host->SetActive(false);
        host->SetActive(true);
        const bool changedA = a->activeSelf() != wasA, changedB = b->activeSelf() != wasB;
        // The picked object may already be in the drawn state, in which case neither changes. So
        // the test asks only that at most one changed, and that a changed one now matches the
        // draw.
        EXPECT_FALSE(changedA && changedB);
        if (changedA) {
            EXPECT_EQ(a->activeSelf(), map->IsActive());
        }
        if (changedB) {
            EXPECT_EQ(b->activeSelf(), map->IsActive());
        }
        on += map->IsActive();
    }
    // Of 200 even draws about 100 are on, with a standard deviation of about 7. The limits lie 30
    // away, more than four deviations, so a fair draw hardly ever fails.
    EXPECT_GT(on, 70);
    EXPECT_LT(on, 130);

    map->listParticle.clear();  // an empty list only draws
    host->SetActive(false);
    host->SetActive(true);
}

}  // namespace
