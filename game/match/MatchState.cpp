/*
 * Moves one match through its phases and answers questions about it from the phase, the pause flag
 * and the score. A transition first checks the phase it leaves from and reports a refusal, so
 * callers can act on the return value instead of testing the phase themselves. TickClock is meant
 * to be called every frame: it spends the time left, then settles the match or opens a golden
 * goal. The free functions at the end need only final scores, not a MatchState.
 */
#include "game/match/MatchState.h"

#include "game/common/Saturating.h"

GameState MatchState::State() const {
    switch (m_Phase) {
        case MatchPhase::Intro:
            return GameState::NotStart;
        case MatchPhase::Finished:
            return GameState::Finish;
        default:
            return GameState::Start;
    }
}

bool MatchState::IsGameStart() const {
    return !m_Paused && m_Phase != MatchPhase::Intro && m_Phase != MatchPhase::Finished;
}

bool MatchState::IsGameFinish() const {
    return m_Phase == MatchPhase::Decided || m_Phase == MatchPhase::Finished;
}

bool MatchState::IsWaitNewSet() const {
    return m_Phase == MatchPhase::KickOff;
}

bool MatchState::CheckGoal() const {
    return m_Phase == MatchPhase::KickOff;
}

bool MatchState::CountsGoals() const {
    return m_Phase == MatchPhase::Play || m_Phase == MatchPhase::GoldenGoal;
}

bool MatchState::ClockRuns() const {
    return !m_Paused && CountsGoals();
}

bool MatchState::Start() {
    if (m_Phase != MatchPhase::Intro) return false;
    m_Phase = MatchPhase::Play;
    return true;
}

bool MatchState::Goal(int side) {
    if (!CountsGoals() || (side != LEFT && side != RIGHT)) return false;
    m_Score[side] += 1;
    // A goal can interrupt Play or GoldenGoal, and EndKickOff must go back to the same one. After
    // a golden goal the clock is still below zero, so the next TickClock finds the scores
    // different and decides the match.
    m_BeforeKickOff = m_Phase;
    m_Phase = MatchPhase::KickOff;
    return true;
}

bool MatchState::EndKickOff() {
    if (m_Phase != MatchPhase::KickOff) return false;
    m_Phase = m_BeforeKickOff;
    return true;
}

ClockStep MatchState::TickClock(float deltaTime) {
    if (!ClockRuns()) return ClockStep::Idle;
    // Tested before subtracting: the last step may take the clock a little below zero.
    if (m_TimeLeft >= 0) {
        // With 0.01 s left, a 0.02 s step leaves -0.01 and still returns Ticked; the phase changes
        // on the following call.
        m_TimeLeft -= deltaTime;
        return ClockStep::Ticked;
    }
    if (ScoresDiffer()) {
        m_Phase = MatchPhase::Decided;
        return ClockStep::Decided;
    }
    m_Phase = MatchPhase::GoldenGoal;
    return ClockStep::GoldenGoal;
}

bool MatchState::Finish() {
    if (m_Phase != MatchPhase::Decided || m_Paused) return false;
    m_Phase = MatchPhase::Finished;
    return true;
}

bool MatchState::Pause() {
    // Play, KickOff, GoldenGoal and Decided all count as Start here, so a decided match can be
    // paused, and Finish then waits for Resume.
    if (State() != GameState::Start) return false;
    m_Paused = true;
    return true;
}

bool MatchState::Resume() {
    if (!m_Paused) return false;
    m_Paused = false;
    return true;
}

void MatchState::AddTime(float seconds) {
    SetTimeLeft(m_TimeLeft + seconds);
}

void MatchState::SetTimeLeft(float seconds) {
    m_TimeLeft = seconds;
    if (m_Phase == MatchPhase::GoldenGoal && m_TimeLeft >= 0) m_Phase = MatchPhase::Play;
}

ResultMatch ResultOf(int playerScore, int cpuScore) {
    if (playerScore == cpuScore) return ResultMatch::Draw;
    return playerScore > cpuScore ? ResultMatch::Win : ResultMatch::Lost;
}

int RewardCoins(int playerScore, int cpuScore, int level) {
    // A 3-1 win at level 2 has margin 2 and pays 20 × 3 × 2 = 120.
    int margin = SaturatingAdd(playerScore, -cpuScore);
    return margin > 0 ? SaturatingMul(SaturatingMul(20, SaturatingAdd(level, 1)), margin) : 10;
}
