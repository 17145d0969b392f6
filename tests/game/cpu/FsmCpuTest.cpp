/*
 * Builds a CPU opponent by hand and steps the game frame by frame to check how its state machine
 * is assembled and when it changes state or uses a skill. Build stores level, mode and side in the
 * preferences first, then creates the objects, and a test reads results only after at least one
 * frame has run. From there the tests steer the machine by moving the ball or the shoe and watch
 * the current state, the isActiveSkill flag and the uses noted by the recording skill manager.
 * Tests with several cases rebuild the whole world for each one.
 */
#include <memory>
#include <set>

#include "CpuFixture.h"
#include "engine/json/Json.h"
#include "game/common/GameConfig.h"
#include "game/cpu/FsmCpu.h"
#include "game/cpu/StateChaseBall.h"
#include "game/cpu/StateDeFense.h"
#include "game/cpu/StateJump.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"
#include "game/match/Shoe.h"

namespace cpu_test {
namespace {

using namespace FSMTemplate;
using Field = EnumsManager::FieldPlay;

// The CPU as the match builds it, on the right unless told otherwise, with the ball in the human's
// half and the human far from it: the CPU stays in free play until the test moves something.
class FsmCpuTest : public CpuTest {
  protected:
    // Means "leave the level key unwritten". It must differ from every level a test stores, and -2
    // is one of those, so a plain negative check would not do.
    static constexpr int ABSENT = -100;

    // The side key holds the human's side, so a CPU on the right is stored as 0, which puts the
    // human on the left. All preferences are written before the first object exists, because the
    // components take their settings from them.
    void Build(int level = ABSENT, Field cpuSide = Field::Right) {
        auto& prefs = engine::Prefs::Get();
        if (level != ABSENT) prefs.SetInt(GameConfig::DATA_LEVEL_BOT, level);
        prefs.SetString(GameConfig::DATA_GAMEMODE, engine::json::ToJson(GameMode::Tournament));
        prefs.SetInt(GameConfig::DATA_PLAYER_FIELD, cpuSide == Field::Right ? 0 : 1);

        // Stays open until Build returns, so creating the objects and wiring the fields of fsm
        // happen within one scope.
        engine::Engine::ConstructionScope scope;
        ball = Make("Ball", {-3, -2});
        human = Make("Player", {-8, 0})->AddComponent<PlayerControl>();
        cpuGo = Make("Cpu", {4.5f, 0});
        Body(cpuGo);
        head = cpuGo->CreateChild("Head");
        head->transform().SetLocalPosition({0, 0.5f});
        // Parked far from the ball so that no kick is triggered until a test moves the shoe.
        shoeGo = Make("Shoe", {20, -10});
        cpuGo->AddComponent<Movement>();
        fsm = cpuGo->AddComponent<FsmCpu>();
        fsm->data.GenData();
        fsm->player = human;
        fsm->ball = ball;
        fsm->head = head;
        fsm->shoe = shoeGo->AddComponent<Shoe>();
        skills = Make("CharacterSkillManager", {})->AddComponent<RecordingSkillManager>();
    }
    Movement* movement() const { return fsm->GetComponent<Movement>(); }
    template <class S>
    S* StateOf(StateID id) const {
        // An unknown id throws from at, while a state of another class gives null. Callers
        // dereference the result at once, so S must match the id.
        return dynamic_cast<S*>(fsm->stateDic.at(id).get());
    }

    // Null until Build assigns them. After a TearDown they must not be read before Build has run
    // again.
    engine::GameObject *ball = nullptr, *cpuGo = nullptr, *head = nullptr, *shoeGo = nullptr;
    PlayerControl* human = nullptr;
    FsmCpu* fsm = nullptr;
    RecordingSkillManager* skills = nullptr;
};

TEST_F(FsmCpuTest, StoredLevelSetsSpeedAndJumpAndIsClampedWithAWarning) {
    struct Case {
        int stored, level;
        float speed;
        bool warned;
    };
    // Speed grows by 0.5 a level from 4, so level 5 gives 4 + 2.5 = 6.5 and level 8 gives 8.
    // Stored 9 and -2 end at the nearest bound with a warning, while an absent key means level 0
    // without one.
    for (Case c : {Case{ABSENT, 0, 4, false}, Case{5, 5, 6.5f, false}, Case{8, 8, 8, false},
                   Case{9, 8, 8, true}, Case{-2, 0, 4, true}}) {
        // GoogleTest has already run SetUp before the body, so each case first tears that world
        // down. The last world is left for the framework to tear down.
        TearDown();
        SetUp();
        Build(c.stored);
        Frames(1);
        EXPECT_EQ(fsm->m_BotLevel, c.level) << c.stored;
        EXPECT_EQ(fsm->property.moveSpeed, c.speed) << c.stored;
        EXPECT_EQ(movement()->MoveSpeed, c.speed) << c.stored;
        EXPECT_EQ(movement()->JumpForce, fsm->data.property[c.level].jumpForce) << c.stored;
        EXPECT_EQ(engine::Log::Contains("outside 0..8", engine::LogLevel::Warning), c.warned) << c.stored;
    }
}

TEST_F(FsmCpuTest, GraphHasEveryStateAndSharedTransitionsInOrderOnTheAnnouncedSide) {
    for (Field side : {Field::Right, Field::Left}) {
        TearDown();
        SetUp();
        Build(3, side);
        Frames(1);
        ASSERT_EQ(fsm->stateDic.size(), 7u);
        EXPECT_EQ(fsm->property.field, side);

        // Reduces a list to its target ids and keeps their order, so the comparisons below also
        // fail when the right transitions stand in the wrong order.
        auto targets = [](const TransitionList& list) {
            std::vector<StateID> ids;
            for (auto& t : list) ids.push_back(t->ChangeToId);
            return ids;
        };
        using I = StateID;
        const auto& dic = fsm->stateDic;
        EXPECT_EQ(targets(dic.at(I::FreePlay)->transitions),
                  (std::vector{I::ChaseBall, I::Defense, I::TakeField}));
        // Free play is the one moving state without SkillShoot here, which is why a ready skill
        // has to wait until the CPU leaves it.
        EXPECT_EQ(targets(dic.at(I::FreePlay)->internalTransitions), (std::vector{I::Jump, I::Kick}));
        EXPECT_EQ(targets(dic.at(I::ChaseBall)->transitions),
                  (std::vector{I::FreePlay, I::Defense, I::TakeField}));
        EXPECT_EQ(targets(dic.at(I::Defense)->transitions),
                  (std::vector{I::FreePlay, I::ChaseBall, I::TakeField}));
        EXPECT_EQ(targets(dic.at(I::TakeField)->transitions), (std::vector{I::ChaseBall, I::Defense}));
        for (I id : {I::ChaseBall, I::Defense, I::TakeField}) {
            EXPECT_EQ(targets(dic.at(id)->internalTransitions),
                      (std::vector{I::Jump, I::Kick, I::SkillShoot}));
            EXPECT_EQ(dic.at(id)->type, StateType::FixedUpdate);
        }
        for (I id : {I::Jump, I::Kick, I::SkillShoot}) {
            EXPECT_EQ(dic.at(id)->type, StateType::Internal);
            EXPECT_TRUE(dic.at(id)->transitions.empty());
        }
        EXPECT_EQ(dic.at(I::FreePlay)->name, "Free Play");
        EXPECT_EQ(dic.at(I::ChaseBall)->name, "Chase Ball");
        EXPECT_EQ(dic.at(I::Defense)->name, "Defense");
        // One transition object per target, shared by every list.
        EXPECT_EQ(dic.at(I::FreePlay)->transitions[1], dic.at(I::ChaseBall)->transitions[1]);
        // The indexes differ because a state's list leaves out the state itself: ChaseBall comes
        // first for FreePlay but second for Defense.
        EXPECT_EQ(dic.at(I::FreePlay)->transitions[0], dic.at(I::Defense)->transitions[1]);
        EXPECT_EQ(dic.at(I::ChaseBall)->internalTransitions[2], dic.at(I::TakeField)->internalTransitions[2]);

        EXPECT_EQ(StateOf<StateChaseBall>(I::ChaseBall)->field, side);
        // Level 3 gives 4 + 3 * 0.5 = 5.5, so the state received the level's speed.
        EXPECT_EQ(StateOf<StateChaseBall>(I::ChaseBall)->speed, 5.5f);
        EXPECT_EQ(StateOf<StateDeFense>(I::Defense)->cpuField, side);
        EXPECT_EQ(StateOf<StateJump>(I::Jump)->field, side);
    }
}

TEST_F(FsmCpuTest, SkillTimerOffersASkillEveryIntervalOfGameTime) {
    struct Case {
        int level;
        float interval;
    };
    for (Case c : {Case{0, 20}, Case{8, 12}}) {
        TearDown();
        SetUp();
        Build(c.level);
        human->transform().SetPosition(
            {-5.5f, -2, 0});  // close enough to the ball to keep even level 8 in free play
        Frames(1);
        ASSERT_EQ(fsm->CurrentStateID(), StateID::FreePlay);
        // Checks about 0.1 s on either side of the firing: for level 0 the flag is still down near
        // 19.9 s and up near 20.1 s.
        Seconds(c.interval - 0.1f);
        EXPECT_FALSE(fsm->isActiveSkill) << c.level;
        Seconds(0.2f);
        EXPECT_TRUE(fsm->isActiveSkill) << c.level;
        // Paused game time holds the timer.
        fsm->isActiveSkill = false;
        engine::Time::timeScale = 0;
        // Longer than a whole interval, so a timer that ignored timeScale would raise the flag
        // here.
        Seconds(c.interval + 1);
        EXPECT_FALSE(fsm->isActiveSkill) << c.level;
        engine::Time::timeScale = 1;
        // The pause began about 0.1 s after a firing, so one more interval of running time carries
        // the timer just past the next one.
        Seconds(c.interval);
        EXPECT_TRUE(fsm->isActiveSkill) << c.level;
    }
}

TEST_F(FsmCpuTest, SkillWaitsForChaseAndIsUsedOnceHoweverOftenTheTimerFired) {
    Build(0);
    // At level 0 the interval is 20 s, so the firings fall at about 20 s and 40 s. The second
    // finds the flag already up, and the two do not add up to two skills.
    Seconds(41);  // two firings, both in free play
    EXPECT_EQ(fsm->CurrentStateID(), StateID::FreePlay);
    EXPECT_TRUE(fsm->isActiveSkill);
    EXPECT_TRUE(skills->used.empty());

    ball->transform().SetPosition({3, -2, 0});  // into the CPU's half: chase
    Frames(1);
    EXPECT_EQ(fsm->CurrentStateID(), StateID::ChaseBall);
    EXPECT_TRUE(skills->used.empty());  // the change and the skill never share a pass
    // Leaves room for a second use, which must not come because the first one clears the flag.
    Frames(10);
    ASSERT_EQ(skills->used.size(), 1u);
    EXPECT_TRUE(skills->used[0].first == TypeSkill::SkillShoot ||
                skills->used[0].first == TypeSkill::SkillMiniatureOpps);
    EXPECT_FALSE(skills->used[0].second);
    EXPECT_FALSE(fsm->isActiveSkill);
}

TEST_F(FsmCpuTest, JumpOrKickInThePassHoldsTheSkillBack) {
    Build(4);
    ball->transform().SetPosition({3, -2, 0});
    Frames(2);
    ASSERT_EQ(fsm->CurrentStateID(), StateID::ChaseBall);

    shoeGo->transform().SetPosition({3, -1.5f, 0});  // ball at the shoe
    // Raises the flag directly instead of waiting for the timer.
    fsm->InvokeActiveSkill();
    Frames(5);
    EXPECT_TRUE(skills->used.empty());
    EXPECT_TRUE(fsm->isActiveSkill);

    // With the shoe away again, the jump alone has to hold the skill back.
    shoeGo->transform().SetPosition({20, -10, 0});
    ball->transform().SetPosition({3, 1, 0});  // up in front of the head: jump
    Frames(5);
    EXPECT_TRUE(skills->used.empty());

    // Low and away from the shoe, the ball asks for neither jump nor kick, so the skill still
    // pending goes off in the very next frame.
    ball->transform().SetPosition({3, -2, 0});
    Frames(1);
    EXPECT_EQ(skills->used.size(), 1u);
}

TEST_F(FsmCpuTest, TakeFieldOnlyFromLevelTwo) {
    // Every case uses the same positions, so the level alone decides whether the CPU leaves free
    // play.
    for (auto [level, expected] : {std::pair{0, StateID::FreePlay}, std::pair{1, StateID::FreePlay},
                                   std::pair{2, StateID::TakeField}}) {
        TearDown();
        SetUp();
        Build(level);
        Frames(3);
        EXPECT_EQ(fsm->CurrentStateID(), expected) << level;
    }
}

TEST_F(FsmCpuTest, StopsListeningForItsSideWhenDestroyed) {
    Build();
    Frames(1);
    // Taken after the first frame, when the CPU is already listening. The check is relative, so
    // other listeners do not disturb it.
    const int listening = EventDispatcher::Instance().ListenerCount(EventID::GetCPUField);
    engine::Destroy(cpuGo);
    Frames(1);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::GetCPUField), listening - 1);
}

}  // namespace
}  // namespace cpu_test
