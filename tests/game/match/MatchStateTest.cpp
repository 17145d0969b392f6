/*
 * Checks the score, clock and phase rules by driving a MatchState directly, with no scene around
 * it. Playing builds a match in play with a chosen score, and the tests jump to full time with
 * SetTimeLeft and a tick or two instead of counting down from 60. Transitions tell by their return
 * value whether they applied, so much of what is checked is which calls are refused in which
 * phase.
 */
#include "game/match/MatchState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int L = MatchState::LEFT, R = MatchState::RIGHT;

// A match in play with the given score, the clock where it was.
MatchState Playing(int left, int right) {
    MatchState m(60);
    m.Start();
    // Every goal opens a kick-off during which another goal is refused, so EndKickOff has to
    // follow each one or later goals would be lost. Playing(1, 1) scores left at i = 0 and right
    // at i = 1.
    for (int i = 0; i < left + right; ++i) {
        m.Goal(i < left ? L : R);
        m.EndKickOff();
    }
    return m;
}

TEST(MatchRules, ResultAndRewardFollowTheFinalScoreAndLevel) {
    struct Case {
        int player, cpu, level;
        ResultMatch result;
        int reward;
    };
    // A win pays 20 coins per goal of lead, times the level plus one: 5-0 at level 2 gives 5 * 20
    // * 3 = 300. Draws and losses pay a flat 10, even at level 8.
    const std::vector<Case> cases = {
        {1, 0, 0, ResultMatch::Win, 20},  {5, 0, 2, ResultMatch::Win, 300}, {3, 1, 0, ResultMatch::Win, 40},
        {2, 1, 4, ResultMatch::Win, 100}, {0, 3, 8, ResultMatch::Lost, 10}, {2, 2, 5, ResultMatch::Draw, 10},
        {0, 0, 8, ResultMatch::Draw, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << "-" << c.cpu << " level " << c.level);
        EXPECT_EQ(ResultOf(c.player, c.cpu), c.result);
        EXPECT_EQ(RewardCoins(c.player, c.cpu, c.level), c.reward);
    }
}

TEST(MatchStateModel, FlagsFollowThePhase) {
    struct Row {
        const char* label;
        MatchState state;
        GameState gameState;
        bool start, finish, waitNewSet, countsGoals;
    };
    MatchState intro(60);
    MatchState play = Playing(0, 0);
    MatchState kickOff = Playing(0, 0);
    kickOff.Goal(L);
    MatchState paused = Playing(0, 0);
    paused.Pause();
    MatchState decided = Playing(1, 0);
    // With the clock already below zero the next tick judges the score, so a 1-0 lead is decided
    // in a single tick.
    decided.SetTimeLeft(-0.01f);
    decided.TickClock(0.02f);
    // Finishing a copy leaves `decided` in its own phase for its row.
    MatchState finished = decided;
    finished.Finish();
    // Two rows are easy to misread: a paused match still counts goals although IsGameStart is
    // false, and a decided one reports both started and finished until Finish moves State on.
    for (const Row& r : {Row{"intro", intro, GameState::NotStart, false, false, false, false},
                         Row{"play", play, GameState::Start, true, false, false, true},
                         Row{"kick-off", kickOff, GameState::Start, true, false, true, false},
                         Row{"paused", paused, GameState::Start, false, false, false, true},
                         Row{"decided", decided, GameState::Start, true, true, false, false},
                         Row{"finished", finished, GameState::Finish, false, true, false, false}}) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(r.state.State(), r.gameState);
        EXPECT_EQ(r.state.IsGameStart(), r.start);
        EXPECT_EQ(r.state.IsGameFinish(), r.finish);
        EXPECT_EQ(r.state.IsWaitNewSet(), r.waitNewSet);
        EXPECT_EQ(r.state.CheckGoal(), r.waitNewSet);
        EXPECT_EQ(r.state.CountsGoals(), r.countsGoals);
    }
}

TEST(MatchStateModel, TransitionsOutsideTheirPhaseChangeNothing) {
    MatchState m(60);
    EXPECT_FALSE(m.Goal(L));  // the ball sleeps through the intro
    EXPECT_FALSE(m.Pause());
    EXPECT_EQ(m.TickClock(1), ClockStep::Idle);
    EXPECT_FALSE(m.Finish());
    ASSERT_TRUE(m.Start());
    EXPECT_FALSE(m.Start());
    EXPECT_FALSE(m.EndKickOff());
    // 2 is neither side. The match is in play here, so the side alone is the reason for the
    // refusal.
    EXPECT_FALSE(m.Goal(2));
    ASSERT_TRUE(m.Goal(R));
    EXPECT_FALSE(m.Goal(L));  // one goal per kick-off
    EXPECT_EQ(m.TickClock(1), ClockStep::Idle);
    EXPECT_EQ(m.Score(L) + m.Score(R), 1);
    EXPECT_FLOAT_EQ(m.TimeLeft(), 60);
    EXPECT_FALSE(m.Finish());
}

TEST(MatchStateModel, LevelAtFullTimeIsAGoldenGoalThatTheNextGoalDecides) {
    MatchState m = Playing(1, 1);
    // The first tick takes 0.01 to -0.01, and only the second one sees the spent clock.
    m.SetTimeLeft(0.01f);
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::Ticked);  // tested before subtracting
    EXPECT_LT(m.TimeLeft(), 0);
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::GoldenGoal);
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::GoldenGoal);
    const float frozen = m.TimeLeft();
    ASSERT_TRUE(m.Goal(R));
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::Idle);  // nothing is decided during the kick-off
    // The kick-off ends back in the golden goal rather than in ordinary play. The score is now
    // 1-2, so the next tick decides.
    ASSERT_TRUE(m.EndKickOff());
    EXPECT_EQ(m.Phase(), MatchPhase::GoldenGoal);
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::Decided);
    EXPECT_EQ(m.TimeLeft(), frozen);
    EXPECT_EQ(m.TickClock(0.02f), ClockStep::Idle);  // decided once
    EXPECT_FALSE(m.Goal(L));                         // and no goal can undo it
    EXPECT_TRUE(m.Finish());
    EXPECT_FALSE(m.Finish());
}

TEST(MatchStateModel, AddedTimeLiftsAGoldenGoalBackIntoPlay) {
    MatchState m = Playing(0, 0);
    m.SetTimeLeft(-0.01f);
    ASSERT_EQ(m.TickClock(0.02f), ClockStep::GoldenGoal);
    // A golden-goal tick takes nothing off the clock, so the time goes -0.01 + 5 = 4.99, then 3.99
    // after a tick of 1.
    m.AddTime(5);
    EXPECT_EQ(m.Phase(), MatchPhase::Play);
    EXPECT_EQ(m.TickClock(1), ClockStep::Ticked);
    EXPECT_NEAR(m.TimeLeft(), 3.99f, 1e-4);
}

TEST(MatchStateModel, PauseHoldsTheClockAndTheFinishAndResumeOnlyUndoesAPause) {
    MatchState m = Playing(1, 0);
    EXPECT_FALSE(m.Resume());
    EXPECT_TRUE(m.IsGameStart());
    ASSERT_TRUE(m.Pause());
    EXPECT_TRUE(m.Pause());  // pausing again is allowed and changes nothing
    EXPECT_EQ(m.TickClock(1), ClockStep::Idle);
    ASSERT_TRUE(m.Resume());
    m.SetTimeLeft(-0.01f);
    ASSERT_EQ(m.TickClock(0.02f), ClockStep::Decided);
    ASSERT_TRUE(m.Pause());  // between the decision and the finish
    EXPECT_FALSE(m.Finish());
    // Resume has to return to the decided phase, or the Finish that follows would be refused.
    ASSERT_TRUE(m.Resume());
    ASSERT_TRUE(m.Finish());
    EXPECT_FALSE(m.Pause());
    EXPECT_FALSE(m.Resume());  // a stray resume after the finish does not restart anything
    EXPECT_FALSE(m.IsGameStart());
}

}  // namespace
