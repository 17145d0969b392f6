/*
 * Checks the state machine behind the CPU player, from its parts up to a machine running in a live
 * scene. The first tests call states, transitions and the reverting condition directly. The later
 * ones build a small machine, tick frames and flip fake conditions to steer it. States write each
 * call into one shared journal, so its order shows what the machine did within a frame. The first
 * frame after building enters the free-play state, so tests run it before they clear the journal
 * and start to measure.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CpuFixture.h"
#include "game/cpu/fsm/FiniteStateMachine.h"
#include "game/cpu/fsm/RevertCondition.h"

namespace cpu_test {
namespace {

using namespace FSMTemplate;

// Writes every call into a shared journal, with the phase it found on entry.
struct JournalState : State {
    // Borrowed from the test, which must outlive the state. Sharing one journal makes the order of
    // calls across states visible.
    std::vector<std::string>* journal;
    std::string tag;
    JournalState(std::vector<std::string>* j, std::string t, StateType type)
        : State(type), journal(j), tag(t) {}
    // Entering is expected to find the phase already set to Enable. If not, the entry gets a
    // suffix, and a check for the plain name then fails.
    void Enable() override {
        journal->push_back(tag + ".Enable" + (process == StateProcess::Enable ? "" : "(not Enable)"));
        process = StateProcess::Running;
    }
    void RunUpdate() override { journal->push_back(tag + ".Update"); }
    void RunFixedUpdate() override { journal->push_back(tag + ".Fixed"); }
    void Disable() override {
        journal->push_back(tag + ".Disable");
        process = StateProcess::Disable;
    }
};

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

TEST(TransitionLookupTest, FirstTrueWinsAndLaterConditionsAreNotAsked) {
    auto a = std::make_shared<FakeCondition>(false), b = std::make_shared<FakeCondition>(true),
         c = std::make_shared<FakeCondition>(true);
    State s(TransitionList{std::make_shared<Transition>(a, StateID::ChaseBall),
                           std::make_shared<Transition>(b, StateID::Defense),
                           std::make_shared<Transition>(c, StateID::TakeField)},
            StateType::FixedUpdate);
    // The same list serves both lookups, so they must agree, and each condition is asked once by
    // each of them.
    s.internalTransitions = s.transitions;
    EXPECT_EQ(s.CheckTransition(), StateID::Defense);
    EXPECT_EQ(s.InternalState(), StateID::Defense);
    // Two lookups ask a and b twice. b is true and ends each search, so c is never reached
    // although it is true as well.
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 2);
    EXPECT_EQ(c->calls, 0);

    b->value = c->value = false;
    // None is the answer when no condition holds, and also for a state without transitions.
    EXPECT_EQ(s.CheckTransition(), StateID::None);
    EXPECT_EQ(State(StateType::Update).CheckTransition(), StateID::None);
    EXPECT_EQ(State(StateType::Update).InternalState(), StateID::None);
}

TEST(TransitionLookupTest, ListConstructorCopiesTheListButSharesTheTransitions) {
    auto t = std::make_shared<Transition>(std::make_shared<FakeCondition>(true), StateID::Kick);
    TransitionList list{t};
    State s(list, StateType::Update);
    // Emptying the caller's list must not touch the state's own copy; the pointer check below
    // shows that the transition itself is shared.
    list.clear();
    ASSERT_EQ(s.transitions.size(), 1u);
    EXPECT_EQ(s.transitions[0], t);
    // A new state starts out disabled, so the machine has to set the phase before it enters one.
    EXPECT_EQ(s.process, StateProcess::Disable);
    EXPECT_EQ(State(t, StateType::FixedUpdate).CheckTransition(), StateID::Kick);
}

TEST(RevertConditionTest, TrueOnlyWhenBothAreFalseAndShortCircuits) {
    struct Case {
        bool first, second, expected;
        int secondCalls;
    };
    // The second condition is asked only if the first is false, so its call count is 1 in the
    // first two rows and 0 in the others.
    for (Case c : {Case{false, false, true, 1}, Case{false, true, false, 1}, Case{true, false, false, 0},
                   Case{true, true, false, 0}}) {
        auto first = std::make_shared<FakeCondition>(c.first),
             second = std::make_shared<FakeCondition>(c.second);
        RevertCondition r;
        r.conditionForRevert = first;
        r.extraFalseCondition = second;
        EXPECT_EQ(r.Check(), c.expected) << c.first << c.second;
        EXPECT_EQ(second->calls, c.secondCalls) << c.first << c.second;
    }
}

TEST(TransitionTest, GuardedReplacementsWarnAndKeepTheOldValue) {
    engine::Log::SetEcho(false, false);
    auto cond = std::make_shared<FakeCondition>();
    Transition t(cond, StateID::ChaseBall);

    engine::Log::Clear();
    // Both refused ids, None and the one already held, leave the transition as it was; only a
    // different real id is taken.
    t.ReplaceStateID(StateID::None);
    EXPECT_TRUE(engine::Log::Contains("Can not replace state Id with null value", engine::LogLevel::Warning));
    t.ReplaceStateID(StateID::ChaseBall);
    EXPECT_TRUE(engine::Log::Contains("State Id already exist", engine::LogLevel::Warning));
    EXPECT_EQ(t.ChangeToId, StateID::ChaseBall);
    t.ReplaceStateID(StateID::Jump);
    EXPECT_EQ(t.ChangeToId, StateID::Jump);

    t.ReplaceCondition(nullptr);
    EXPECT_TRUE(
        engine::Log::Contains("Can not replace condition with null value", engine::LogLevel::Warning));
    t.ReplaceCondition(cond);
    EXPECT_TRUE(engine::Log::Contains("Condition is already exist", engine::LogLevel::Warning));
    EXPECT_EQ(t.condition, cond);
    // Holds the same values as the first condition and is accepted all the same, so the duplicate
    // check goes by object and not by content.
    auto other = std::make_shared<FakeCondition>();
    t.ReplaceCondition(other);
    EXPECT_EQ(t.condition, other);
}

// A bare machine with a free-play state A, a second running state B and an internal state I.
class MachineTest : public CpuTest {
  protected:
    void Build(StateType typeA = StateType::FixedUpdate, StateType typeB = StateType::Update) {
        engine::Engine::ConstructionScope scope;
        fsm = Make("Cpu", {})->AddComponent<FiniteStateMachine>();
        auto a = std::make_unique<JournalState>(&journal, "A", typeA);
        auto b = std::make_unique<JournalState>(&journal, "B", typeB);
        auto i = std::make_unique<JournalState>(&journal, "I", StateType::Internal);
        a->transitions = {std::make_shared<Transition>(toB, StateID::ChaseBall)};
        a->internalTransitions = {std::make_shared<Transition>(fire, StateID::Jump)};
        b->transitions = {std::make_shared<Transition>(toA, StateID::FreePlay)};
        // Taken before the move, since the dictionary owns the states afterwards. A and B are
        // valid as long as the machine is.
        A = a.get();
        B = b.get();
        fsm->stateDic[StateID::FreePlay] = std::move(a);
        fsm->stateDic[StateID::ChaseBall] = std::move(b);
        fsm->stateDic[StateID::Jump] = std::move(i);
    }

    // Shared with the transitions, so changing a value here steers the machine at its next pass.
    std::shared_ptr<FakeCondition> toB = std::make_shared<FakeCondition>(),
                                   toA = std::make_shared<FakeCondition>(),
                                   fire = std::make_shared<FakeCondition>();
    std::vector<std::string> journal;
    FiniteStateMachine* fsm = nullptr;
    State *A = nullptr, *B = nullptr;
};

TEST_F(MachineTest, StartUpEntersFreePlay) {
    Build();
    Frames(1);
    EXPECT_EQ(fsm->CurrentState(), A);
    ASSERT_FALSE(journal.empty());
    // The plain entry, without the suffix, shows that the machine set the phase to Enable before
    // calling.
    EXPECT_EQ(journal.front(), "A.Enable");
}

TEST_F(MachineTest, LatePassRunsWhileTheMatchIsNotRunningButTheLoopsDoNot) {
    Build(StateType::FixedUpdate, StateType::Update);
    Frames(1);
    for (GameState state : {GameState::NotStart, GameState::Finish}) {
        // Finishing the match ticks frames of its own, so the journal is cleared only after it.
        if (state == GameState::Finish) FinishMatch();
        journal.clear();
        fire->value = true;
        toB->value = true;
        // Keeps the machine in B for the other two frames, so there is a single change to look at.
        toA->value = false;
        Frames(3);
        EXPECT_EQ(fsm->CurrentState(), B);
        // The internal state fired in the pass that left A, before the change.
        ASSERT_GE(journal.size(), 3u);
        EXPECT_EQ(journal[0], "I.Enable");
        EXPECT_EQ(journal[1], "A.Disable");
        EXPECT_EQ(journal[2], "B.Enable");
        EXPECT_EQ(Count(journal, "A.Fixed") + Count(journal, "B.Update"), 0);
        // Brings the machine back to A for the second round. All three conditions are then
        // switched off, or the frames that finish the match would already move it.
        toA->value = true;
        Frames(1);
        EXPECT_EQ(fsm->CurrentState(), A);
        toA->value = false;
        toB->value = false;
        fire->value = false;
    }
}

TEST_F(MachineTest, LoopsRunOnlyTheMatchingTypeOfTheCurrentState) {
    struct Case {
        StateType type;
        int updates, fixed;
    };
    // 30 frames at 1/60 s are 25 physics steps of 0.02 s.
    for (Case c : {Case{StateType::Update, 30, 0}, Case{StateType::FixedUpdate, 0, 25},
                   Case{StateType::None, 0, 0}, Case{StateType::Internal, 0, 0},
                   Case{StateType::CollisionEnter, 0, 0}, Case{StateType::CollisionTrigger, 0, 0}}) {
        // Each case needs a new scene and machine, so the fixture is torn down and set up by hand.
        // The journal and the conditions belong to the test object and survive this, hence the
        // clear.
        TearDown();
        SetUp();
        journal.clear();
        Build(c.type);
        StartPlay();
        // Lets the machine enter A first, so that the 30 frames counted below all belong to that
        // state.
        Frames(1);
        journal.clear();
        Frames(30);
        EXPECT_EQ(Count(journal, "A.Update"), c.updates) << static_cast<int>(c.type);
        // One step of slack, because physics steps do not line up with frames and the count
        // depends on the time left over at the start.
        EXPECT_NEAR(Count(journal, "A.Fixed"), c.fixed, 1) << static_cast<int>(c.type);
    }
}

TEST_F(MachineTest, InternalStateFiresEveryFrameWhileItsConditionHolds) {
    Build();
    Frames(1);
    fire->value = true;
    journal.clear();
    Frames(10);
    EXPECT_EQ(Count(journal, "I.Enable"), 10);
    EXPECT_EQ(fsm->CurrentState(), A);
    fire->value = false;
    Frames(5);
    EXPECT_EQ(Count(journal, "I.Enable"), 10);
}

TEST_F(MachineTest, AStateWithoutInternalTransitionsFiresNothing) {
    Build();
    Frames(1);
    // Moves the machine to B, which has no internal transitions.
    toB->value = true;
    Frames(1);
    ASSERT_EQ(fsm->CurrentState(), B);
    toB->value = false;
    fire->value = true;  // only A lists it
    journal.clear();
    Frames(5);
    EXPECT_EQ(Count(journal, "I.Enable"), 0);
}

TEST_F(MachineTest, OneChangePerPassAndAMissingTargetIsLoggedNotFollowed) {
    Build();
    Frames(1);
    // If one pass could follow several changes, the machine would be back in A after a single
    // frame.
    toB->value = toA->value = true;  // A -> B this pass, B -> A only in the next
    Frames(1);
    EXPECT_EQ(fsm->CurrentState(), B);
    Frames(1);
    EXPECT_EQ(fsm->CurrentState(), A);

    toA->value = false;
    // toB is still true, so the next pass asks for Defense at once. With no state under that id
    // the machine stays in A and logs an error naming id 3.
    A->transitions = {std::make_shared<Transition>(toB, StateID::Defense)};  // never registered
    Frames(1);
    EXPECT_EQ(fsm->CurrentState(), A);
    EXPECT_TRUE(
        engine::Log::Contains("FiniteStateMachine: no state registered for id 3", engine::LogLevel::Error));
}

}  // namespace
}  // namespace cpu_test
