#pragma once
#include "game/common/Enums.h"

// Where a match is. Each phase is entered by one transition of MatchState; nothing else moves it.
//   Intro ──Start──▶ Play ◀──EndKickOff── KickOff ◀──Goal── Play / GoldenGoal
//   Play ──time up, level──▶ GoldenGoal ──time added──▶ Play
//   Play / GoldenGoal ──time up, scores differ──▶ Decided ──Finish──▶ Finished
// Pausing is orthogonal: it freezes whichever phase is running, from Start up to the finish.
enum class MatchPhase { Intro, Play, KickOff, GoldenGoal, Decided, Finished };

// What one clock step did.
enum class ClockStep { Idle, Ticked, GoldenGoal, Decided };

// The score of record, the time left and the phase of one match. A plain model: the match
// controller owns one and is its only writer; the HUD, the ball, the CPU and the result read it.
class MatchState {
  public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;

    explicit MatchState(float gameTime = 60.f) : m_TimeLeft(gameTime) {}

    MatchPhase Phase() const { return m_Phase; }
    bool Paused() const { return m_Paused; }
    // Goals of a side: LEFT is the left side's, RIGHT the right side's.
    int Score(int side) const { return side == LEFT || side == RIGHT ? m_Score[side] : 0; }
    bool ScoresDiffer() const { return m_Score[LEFT] != m_Score[RIGHT]; }
    float TimeLeft() const { return m_TimeLeft; }

    // The flags the rest of the match reads, all derived from the phase.
    GameState State() const;
    bool IsGameStart() const;   // the clock may run: play under way and not paused
    bool IsGameFinish() const;  // the result is decided
    bool IsWaitNewSet() const;  // a kick-off sequence is running
    bool CheckGoal() const;     // a goal is being processed; further goals are ignored
    bool CountsGoals() const;   // a goal contact now would count
    bool ClockRuns() const;

    // Transitions. Each returns false, changing nothing, when the match is not in a phase it
    // leaves from.
    bool Start();
    bool Goal(int side);
    bool EndKickOff();
    // Runs the clock for one frame while it may run; below zero it decides the match or keeps the
    // golden goal going.
    ClockStep TickClock(float deltaTime);
    bool Finish();
    bool Pause();
    bool Resume();
    // Extra time (or a test jumping ahead). Lifts a golden goal back into play when it brings the
    // clock back to zero or above.
    void AddTime(float seconds);
    void SetTimeLeft(float seconds);

  private:
    MatchPhase m_Phase = MatchPhase::Intro;
    MatchPhase m_BeforeKickOff = MatchPhase::Play;
    bool m_Paused = false;
    int m_Score[2] = {0, 0};
    float m_TimeLeft;
};

// The result rules, on the final score alone.
ResultMatch ResultOf(int playerScore, int cpuScore);
// Coins for a finished match: 20 × (level + 1) per goal of the winning margin; 10 for a draw or a loss.
int RewardCoins(int playerScore, int cpuScore, int level);
