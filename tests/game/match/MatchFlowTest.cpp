/*
 * Plays whole matches in the real scene and checks the rules that order them: intro, play, pause,
 * goal, kick-off sequence, golden goal and finish, then how the sides and the CPU's looks are
 * chosen. Tests step the engine frame by frame and read the controller's state next to what the
 * HUD, the sounds and the clock show, so that a rule and its display are checked together. Timed
 * phases are bracketed by a check shortly before and another shortly after the expected moment.
 * Stored preferences and random seeds must be set before the scene loads, since loading reads
 * them.
 */
#include <set>

#include "MatchFixture.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/common/CPUData.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/PoolManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"

namespace {

using MatchFlowTest = MatchTest;
using Field = EnumsManager::FieldPlay;

// An empty reference counts as a panel that is not shown.
bool Active(const engine::Ref<UIController>& panel) {
    return panel && panel->gameObject().activeSelf();
}

// Press and release get a frame each, so a call moves the match on by two frames.
void PressKey(Runtime& rt, engine::Key key) {
    engine::Input::KeyEvent(key, true);
    rt.engine.Tick(1.f / 60);
    engine::Input::KeyEvent(key, false);
    rt.engine.Tick(1.f / 60);
}

TEST_F(MatchFlowTest, IntroHoldsBallAndClockRefusesPauseAndStartsAfterOneSecond) {
    LoadGame();
    const engine::Vec2 start = ball()->ballStartingPosition.xy();
    // 0.9 s is 54 frames. With the loading frame and the two of the key press below that makes 57,
    // or 0.95 s, still inside the one-second intro; the 0.25 s limit further down then brackets
    // its end.
    Seconds(0.9f);
    EXPECT_EQ(gc()->gameState, GameState::NotStart);
    EXPECT_FALSE(gc()->isGameStart);
    EXPECT_FLOAT_EQ(TimeLeft(), 60.f);
    EXPECT_TRUE(ballBody()->IsSleeping());
    EXPECT_EQ(ballBody()->position(), start);

    // A pause outside play is ignored, by button and by Escape alike.
    hud()->ButtonPause();
    PressKey(*rt, engine::Key::Escape);
    EXPECT_FALSE(Active(hud()->panelsGamePlay.panelPause));
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Start; }, 0.25f));
    EXPECT_TRUE(gc()->isGameStart);
    EXPECT_EQ(OneShots("sounds/whistle_start.wav"), 1);
    EXPECT_FALSE(hud()->panelsGamePlay.panelIntro->gameObject().activeSelf());
    Frames(10);
    EXPECT_TRUE(ballBody()->IsAwake());
    EXPECT_LT(ballBody()->position().y, start.y);
    EXPECT_LT(TimeLeft(), 60.f);
}

TEST_F(MatchFlowTest, PauseStopsGameTimeAndResumeRestoresIt) {
    StartMatch();
    Seconds(0.5f);
    PressKey(*rt, engine::Key::Escape);
    EXPECT_TRUE(Active(hud()->panelsGamePlay.panelPause));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(gc()->isGameStart);
    const float clock = TimeLeft();
    const engine::Vec2 ballAt = ballBody()->position();
    // Escape again only replays the panel's opening.
    const int taps = OneShots("sounds/ui_tap.wav");
    PressKey(*rt, engine::Key::Escape);
    EXPECT_EQ(OneShots("sounds/ui_tap.wav"), taps + 1);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_TRUE(Active(hud()->panelsGamePlay.panelPause));
    // The engine keeps ticking for 120 frames, but at time scale 0 neither clock nor ball may
    // move, hence the exact comparisons with the values taken before.
    Seconds(2.f);
    EXPECT_EQ(TimeLeft(), clock);
    EXPECT_EQ(ballBody()->position(), ballAt);

    hud()->ButtonResume();
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(gc()->isGameStart);
    Seconds(0.5f);
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(TimeLeft(), clock - 0.5f, 0.05f);
    EXPECT_FALSE(Active(hud()->panelsGamePlay.panelPause));  // closed after its animation
}

TEST_F(MatchFlowTest, PauseHoldsTheCrowdAndHomeBringsItBack) {
    StartMatch();
    // The crowd is the main music source of the sound manager. Pausing the match holds it
    // separately from game time, so leaving through Home has to let it play again.
    auto* crowd = SoundManager::s_Instance()->musicMainSource.get();
    ASSERT_TRUE(crowd->IsPlaying());
    EXPECT_TRUE(crowd->loop());
    hud()->ButtonPause();
    EXPECT_TRUE(crowd->IsPaused());
    hud()->ButtonHome();
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(crowd->IsPlaying());
}

TEST_F(MatchFlowTest, PlayAgainFromThePauseStartsAFreshMatch) {
    StartMatch();
    // A goal is scored first, so that the zero score after the restart shows a reset and not just
    // an untouched value.
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    hud()->ButtonPause();
    ASSERT_EQ(engine::Time::timeScale, 0.f);
    // This reference turns empty once the old controller is destroyed. Waiting for that and for a
    // new instance tells the fresh match from the old one, which gc() alone could not do.
    engine::Ref<GameController> old(gc());
    hud()->ButtonPlayAgain();
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    ASSERT_TRUE(RunUntil([&] { return !old && gc(); }, 1.f));
    // The button loads the scene without going through LoadGame, so the CPU has to be switched off
    // here by hand.
    QuietCpu();
    EXPECT_EQ(gc()->gameState, GameState::NotStart);
    EXPECT_FALSE(gc()->isWaitNewSet);
    EXPECT_EQ(Score(MatchState::RIGHT), 0);
    EXPECT_EQ(ScoreText(1), "0");
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Start; }, 1.5f));
    Seconds(1.f);
    EXPECT_NEAR(TimeLeft(), 59.f, 0.05f);
    // One loader, one sound manager and one registry for the run, still.
    EXPECT_EQ(rt->engine.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(rt->engine.FindObjectsOfType<LoadSceneManager>().size(), 1u);
    EXPECT_EQ(rt->engine.FindObjectsOfType<DataCommon>().size(), 1u);
}

TEST_F(MatchFlowTest, PooledEffectsSwitchThemselvesOffForReuse) {
    StartMatch();
    auto active = [](PoolObjectType type) {
        int n = 0;
        if (auto* list = PoolManager::Instance->GetListObjectByType(type))
            for (int i = 0; i < list->amount; ++i) n += list->list[i]->activeSelf();
        return n;
    };
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    Frames(1);
    EXPECT_GT(active(PoolObjectType::FireWorkEffect), 0);
    EXPECT_TRUE(hud()->panelsGamePlay.panelEffect->gameObject().activeSelf());
    // Takes one hit effect out of the pool directly, with no contact behind it, so its switching
    // off depends on the effect alone.
    PoolManager::Instance->GetFreeObject(PoolObjectType::HitEffect, {0, 0, 0});
    Seconds(3.5f);  // the celebration is over long before; its switch-off tasks ended with it
    EXPECT_FALSE(hud()->panelsGamePlay.panelEffect->gameObject().activeSelf());
    EXPECT_EQ(active(PoolObjectType::FireWorkEffect), 0);
    EXPECT_EQ(active(PoolObjectType::HitEffect), 0);
}

TEST_F(MatchFlowTest, GoalCountsOncePerKickOffWhileTheClockStands) {
    StartMatch();
    Seconds(0.5f);
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    // The left goal scores for the side defending the right: slot 1.
    EXPECT_EQ(Score(MatchState::RIGHT), 1);
    EXPECT_EQ(ScoreText(1), "1");
    EXPECT_EQ(ScoreText(0), "0");
    EXPECT_TRUE(gc()->checkGoal);
    EXPECT_TRUE(gc()->isWaitNewSet);
    EXPECT_EQ(OneShots("sounds/goal_cheer.wav"), 1);
    const float clock = TimeLeft();

    // A rebound inside the goal during the sequence is not a second goal.
    Seconds(0.5f);
    // A shot that does not count runs for its full second and returns false. Half a second plus
    // two such shots is 2.5 s, well inside the four-second sequence, so both fall in the time when
    // goals are refused.
    EXPECT_FALSE(ShootInto(GameConfig::GOAL_LEFT));
    EXPECT_FALSE(ShootInto(GameConfig::GOAL_RIGHT));
    EXPECT_EQ(Goals(), 1);

    ASSERT_TRUE(WaitKickOffEnd());
    // Exact equality, because the clock must stand for the whole sequence and not merely run
    // slowly.
    EXPECT_EQ(TimeLeft(), clock);
    EXPECT_FALSE(gc()->checkGoal);
    EXPECT_EQ(OneShots("sounds/goal_cheer.wav"), 1);

    // With checkGoal cleared the next goal counts again; the other mouth also shows that the slots
    // are not swapped.
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_RIGHT));
    EXPECT_EQ(Score(MatchState::LEFT), 1);
    EXPECT_EQ(ScoreText(0), "1");
}

TEST_F(MatchFlowTest, KickOffSequenceTakesFourSecondsAndReplacesBallAndCharacters) {
    StartMatch();
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_RIGHT));
    auto* body = player()->GetComponent<engine::RigidBody2D>();
    // Puts the character at a spot that is not its starting place, so that the moment it is moved
    // back can be seen.
    body->SetPosition({0, -2.f});
    // The waits add up to 1.9, 2.1, 3.9 and 4.1 s, which brackets the placing at 2 s and the
    // whistle at 4 s.
    Seconds(1.9f);
    EXPECT_TRUE(gc()->isWaitNewSet);
    EXPECT_EQ(body->position().x, 0.f);  // not yet placed
    Seconds(0.2f);
    // Halfway: ball held at its start, characters at theirs.
    EXPECT_TRUE(ballBody()->IsSleeping());
    EXPECT_EQ(ballBody()->position(), ball()->ballStartingPosition.xy());
    // The side's enum value is also the index of its starting position.
    int side = static_cast<int>(player()->property.field);
    EXPECT_NEAR(body->position().x, DataCommon::s_Instance()->characterPos[side].x, 1e-3f);
    Seconds(1.8f);
    EXPECT_TRUE(gc()->isWaitNewSet);
    Seconds(0.2f);
    EXPECT_FALSE(gc()->isWaitNewSet);
    EXPECT_TRUE(ballBody()->IsAwake());
    EXPECT_EQ(OneShots("sounds/whistle_kickoff.wav"), 1);
}

// Anything that wakes the held ball (a contact ending near it, the ball-freeze skill letting go)
// used to drop it before the whistle, a free start for whoever stood nearest.
TEST_F(MatchFlowTest, TheHeldBallStaysAtItsSpotUntilTheWhistleWhateverWakesIt) {
    StartMatch();
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_RIGHT));
    Seconds(2.1f);
    ASSERT_TRUE(gc()->isWaitNewSet);
    const engine::Vec2 start = ball()->ballStartingPosition.xy();
    // Freezing and letting go is one way to wake the body, the direct WakeUp below another; the
    // hold must survive both.
    ball()->ActionSkillFreezeBall(true);
    ball()->ActionSkillFreezeBall(false);  // the release wakes the body
    ballBody()->WakeUp();
    // 2.1 s and 1.5 s make 3.6 s, still before the whistle at 4 s.
    Seconds(1.5f);
    EXPECT_TRUE(ballBody()->IsSleeping());
    EXPECT_EQ(ballBody()->position(), start);
    ASSERT_TRUE(WaitKickOffEnd());
    Frames(3);
    EXPECT_LT(ballBody()->position().y, start.y);  // and drops at the whistle
}

TEST_F(MatchFlowTest, NoGoalCountsAfterTheFinish) {
    StartMatch();
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_RIGHT));
    ASSERT_TRUE(WaitKickOffEnd());
    // One side leads 1-0, so running out of time ends the match here; a level score would go on to
    // the golden goal.
    gc()->SetTimeLeft(0.05f);
    ASSERT_TRUE(RunUntil([this] { return gc()->gameState == GameState::Finish; }, 1.f));
    EXPECT_EQ(OneShots("sounds/whistle_end.wav"), 1);
    EXPECT_TRUE(Active(hud()->panelsGamePlay.panelResult));

    // Into the left mouth, weightless, so that the mouth is all the ball touches.
    ballBody()->SetGravityScale(0);
    ParkCharacters(3.f);
    ballBody()->SetPosition({-8.5f, -1.8f});
    ballBody()->SetVelocity({-9.f, 0});
    const int hits = OneShots("sounds/ball_hit_1.wav");
    Frames(12);
    // A precondition for the checks below: if the ball had not reached the mouth, an unchanged
    // score would prove nothing.
    ASSERT_GT(ballBody()->velocity().x, 0.f);  // it has bounced off the mouth
    EXPECT_EQ(Score(MatchState::RIGHT), 0);
    EXPECT_EQ(ScoreText(1), "0");
    EXPECT_FALSE(gc()->isWaitNewSet);
    // The contact stops before the generic hit sound.
    EXPECT_EQ(OneShots("sounds/ball_hit_1.wav"), hits);

    // Nothing of the match acts any more: pause is refused.
    hud()->ButtonPause();
    EXPECT_FALSE(Active(hud()->panelsGamePlay.panelPause));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(MatchFlowTest, LevelAtFullTimeGoesToGoldenGoalAndEndsRightAfterTheNextKickOff) {
    StartMatch();
    // No goal has been scored, so the match is level when the last 0.1 s runs out and play must go
    // on.
    gc()->SetTimeLeft(0.1f);
    Seconds(1.5f);
    EXPECT_LT(TimeLeft(), 0.f);
    EXPECT_EQ(gc()->gameState, GameState::Start);
    EXPECT_FALSE(gc()->isGameFinish);
    EXPECT_TRUE(hud()->m_ShowGoldenGoal);
    // The clock has dropped below zero and stands there. Play continues until the goal and through
    // the kick-off sequence, yet the value and its text must be the same at the end.
    const float clock = TimeLeft();
    const std::string clockText = hud()->timeText->text;

    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    // Nothing ends while the kick-off sequence runs.
    while (gc()->isWaitNewSet) {
        ASSERT_FALSE(gc()->isGameFinish);
        // Bounds the loop by game time, so a sequence that does not end fails the test and does
        // not hang it.
        ASSERT_LT(engine::Time::time, 30.0);
        Frames(1);
    }
    EXPECT_FALSE(gc()->isGameFinish);
    // The order matters: the result and its reward are ready one frame before the state becomes
    // Finish, so each of the two frames is checked by itself.
    Frames(1);  // the first frame after the sequence: the result is built
    EXPECT_TRUE(gc()->isGameFinish);
    EXPECT_GT(gc()->rewardCoin, 0);
    Frames(1);  // and the controller finishes on its next check
    EXPECT_EQ(gc()->gameState, GameState::Finish);
    EXPECT_FALSE(gc()->isGameStart);
    EXPECT_EQ(TimeLeft(), clock);
    EXPECT_EQ(hud()->timeText->text, clockText);
    Seconds(1.f);
    EXPECT_EQ(OneShots("sounds/whistle_end.wav"), 1);
}

TEST_F(MatchFlowTest, CpuNeverWearsThePlayersHeadOrShoeAndDrawsFromTheWholeCatalogue) {
    LoadGame();
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    auto* shoes = DataCommon::s_Instance()->GetSkinByType<ShoeSkinManager>();
    for (int equipped : {0, 4, 8}) {
        // Head and shoe get different indices so that mixing them up would show. The three rounds
        // cover both ends of the shoes, 0 and 8, and the last head, 9.
        heads->SetCurrentIndex(equipped + 1);  // 1, 5, 9
        shoes->SetCurrentIndex(equipped);      // 0, 4, 8
        std::set<int> headsDrawn, shoesDrawn;
        // The seeds are fixed, so the 300 draws repeat from run to run, and they are plenty to
        // reach each of the nine allowed heads and eight allowed shoes.
        for (uint64_t seed = 0; seed < 300; ++seed) {
            engine::Random::Seed(seed);
            gc()->RandomCPUHead();
            gc()->RandomCPUShoe();
            headsDrawn.insert(gc()->cpuHeadIndex);
            shoesDrawn.insert(gc()->cpuShoeIndex);
        }
        std::set<int> allHeads, allShoes;
        for (int i = 0; i < 10; ++i)
            if (i != equipped + 1) allHeads.insert(i);
        for (int i = 0; i < 9; ++i)
            if (i != equipped) allShoes.insert(i);
        // Comparing whole sets checks two things at once: the equipped index is absent and no
        // other is left out. With head 5 equipped the draws must give 0 to 4 and 6 to 9.
        EXPECT_EQ(headsDrawn, allHeads) << "equipped head " << equipped + 1;
        EXPECT_EQ(shoesDrawn, allShoes) << "equipped shoe " << equipped;
    }
}

TEST_F(MatchFlowTest, StoredOpponentKeepsItsAvatarButTakesTheHeadsName) {
    // Tournament mode honours the stored side, which fixes the HUD slot checked below; in
    // one-match mode the side would be random.
    SetMode(GameMode::Tournament);
    engine::Prefs::Get().SetInt(GameConfig::DATA_PLAYER_FIELD, 1);
    engine::Prefs::Get().SetString(GameConfig::DATA_CPU, engine::json::ToJson(CPUData{4, "Stored Name"}));
    LoadGame();
    Frames(2);
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    EXPECT_EQ(gc()->playerField, Field::Right);
    EXPECT_EQ(gc()->cpuField, Field::Left);
    EXPECT_EQ(gc()->cpuData.idAvatarCPU, 4);
    // The name must follow the head that was drawn for this match, so the stored name gives way
    // even though the record was readable.
    EXPECT_EQ(gc()->cpuData.nameCPU, heads->GetData(gc()->cpuHeadIndex)->Name());
    // The HUD shows the CPU on its side: the left slot.
    EXPECT_EQ(hud()->infoPlayer[0].textNamePlayer->text, gc()->cpuData.nameCPU);
    EXPECT_EQ(hud()->infoPlayer[0].avatarPlayer->sprite, DataCommon::s_Instance()->listAvatar[4]);
    EXPECT_EQ(hud()->infoPlayer[1].textNamePlayer->text, "Player");  // no profile yet
}

TEST_F(MatchFlowTest, UnreadableOpponentRecordGivesARandomAvatar) {
    // The text is broken JSON, so parsing fails and the match must still start with an opponent
    // whose avatar index lies within the list.
    engine::Prefs::Get().SetString(GameConfig::DATA_CPU, "{not json");
    LoadGame();
    const int avatars = static_cast<int>(DataCommon::s_Instance()->listAvatar.size());
    EXPECT_GE(gc()->cpuData.idAvatarCPU, 0);
    EXPECT_LT(gc()->cpuData.idAvatarCPU, avatars);
    auto* heads = DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>();
    EXPECT_EQ(gc()->cpuData.nameCPU, heads->GetData(gc()->cpuHeadIndex)->Name());
}

TEST_F(MatchFlowTest, SideIsRandomInOneMatchEvenWithAStoredSide) {
    SetMode(GameMode::OneMatch);
    engine::Prefs::Get().SetInt(GameConfig::DATA_PLAYER_FIELD, 1);
    std::set<Field> sides;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        // Reseeding comes before the load because the side is drawn while the scene starts.
        engine::Random::Seed(seed);
        LoadGame();
        sides.insert(gc()->playerField);
        // The sides are 0 and 1, so 1 minus the player's side is the opposite one.
        EXPECT_EQ(static_cast<int>(gc()->cpuField), 1 - static_cast<int>(gc()->playerField));
        EXPECT_EQ(player()->property.field, gc()->playerField);
    }
    // Both sides must turn up within the ten seeds, although the stored side is the same
    // throughout.
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(MatchFlowTest, TournamentTakesTheStoredSideAndLeftWhenAbsent) {
    SetMode(GameMode::Tournament);
    // This load has to come before the side is stored: the store starts empty, which is the case
    // that falls back to left.
    LoadGame();
    EXPECT_EQ(gc()->playerField, Field::Left);
    engine::Prefs::Get().SetInt(GameConfig::DATA_PLAYER_FIELD, 1);
    // Several seeds, to show that the stored side wins whatever the random generator would give.
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        engine::Random::Seed(seed);
        LoadGame();
        EXPECT_EQ(gc()->playerField, Field::Right);
        EXPECT_EQ(player()->property.field, Field::Right);
    }
}

}  // namespace
