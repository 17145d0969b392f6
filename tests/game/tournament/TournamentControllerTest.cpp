/*
 * Takes the knockout tournament from draw to champion, and the keys kept beside it, through the
 * controller's calls, its events and the preference store. The bracket has four groups of 8, 4, 2
 * and 1 slots, and the winner of slots 2k and 2k + 1 moves to slot k of the next group. A match is
 * played by storing both scores and then posting NextRound; the controller settles the other
 * pairs, advances the round and saves. The key tests set a key count and the seconds counted so
 * far, move the clock, and check how many keys the time is worth.
 */
#include <set>
#include <vector>

#include "TournamentFixture.h"
#include "game/match/GamePlayUI.h"

namespace {

using Field = EnumsManager::FieldPlay;

class BracketTest : public TournamentTest {
  protected:
    GroupPlayerData& Group(int g) { return tc->playerData->groupPlayersData[g]; }
    int MySlot(int g) {
        // Gives the human's slot in the group, or -1 when the human did not get that far.
        for (const auto& slot : Group(g).playerData)
            if (slot.isMyPlayer) return slot.index;
        return -1;
    }
    // Moves the human to `slot` of the quarter-finals, as if the draw had put them there.
    void PlaceMeAt(int slot) {
        auto& first = Group(0).playerData;
        PlayerBaseData& me = first[MySlot(0)];
        // Only name, avatar and flag change places; each slot keeps its own index and round. When
        // the human is already at the slot, the swaps do nothing.
        std::swap(me.name, first[slot].name);
        std::swap(me.idAvatar, first[slot].idAvatar);
        std::swap(me.isMyPlayer, first[slot].isMyPlayer);
        // The opponent and the field follow from the slot, so they are worked out again before
        // saving.
        tc->GetInfoMyOpponent(slot, Group(0));
        tc->SaveData();
    }
    void PlayMyMatch(int mine, int cpu) {
        Store().SetInt(GameConfig::SCORE_PLAYER, mine);
        Store().SetInt(GameConfig::SCORE_CPU, cpu);
        EventDispatcher::Instance().PostEvent(EventID::NextRound);
    }
    CPUData StoredOpponent() {
        return engine::json::FromJson<CPUData>(Store().GetString(GameConfig::DATA_CPU))
            .value_or(CPUData(-1, "?"));
    }
};

TEST_F(TournamentTest, BracketSlotsAreStoredWithTheirMembersInOrder) {
    PlayerData data;
    data.groupPlayersData[3].InitPlayer(1);
    data.groupPlayersData[3].playerData[0] = PlayerBaseData(0, "Ann", true, 7, 2);
    data.groupPlayersData[3].playerData[0].roundType = CurrentRound::Final;
    data.groupPlayersData[3].playerData[0].isWinner = true;
    // Compared as one string, so the name and order of each member, and the round being written as
    // the number 3, are part of the stored format.
    EXPECT_EQ(
        engine::json::ToJson(data),
        R"({"groupPlayersData":[{"playerData":[]},{"playerData":[]},{"playerData":[]},)"
        R"({"playerData":[{"roundType":3,"index":0,"name":"Ann","isMyPlayer":true,"idAvatar":7,"score":2,"isWinner":true}]}]})");

    PlayerBaseData slot = data.groupPlayersData[3].playerData[0];
    slot.Reset();
    EXPECT_EQ(slot.roundType, CurrentRound::Final);
    EXPECT_EQ(slot, [] {
        PlayerBaseData empty;
        empty.roundType = CurrentRound::Final;
        return empty;
    }());
}

TEST_F(BracketTest, AFreshInstallHasNoBracketAndThreeKeysAndTheFirstTournamentCostsNone) {
    Start();
    EXPECT_EQ(TournamentController::CurrentRoundValue(), -1);
    EXPECT_EQ(Keys(), 3);
    EXPECT_FALSE(tc->playerData.has_value());

    // The user record must be stored before the draw, which takes the human's name and avatar from
    // it.
    Store().SetString("LOCAL_USER_DATA", engine::json::ToJson(PlayFabUserData("Kim", "id", 1, 0, 4, 0, 0)));
    tc->LoadDataTournament();
    EXPECT_EQ(Round(), 0);
    EXPECT_EQ(Keys(), 3);
    ASSERT_TRUE(tc->playerData.has_value());
    ASSERT_TRUE(tc->playerData->HasBracketShape());
    for (int g = 0; g < 4; ++g)
        for (const auto& slot : Group(g).playerData) EXPECT_EQ(static_cast<int>(slot.roundType), g);

    const int me = MySlot(0);
    EXPECT_EQ(me, tc->m_MyPosition);
    const auto& first = Group(0).playerData;
    EXPECT_EQ(first[me].name, "Kim");
    EXPECT_EQ(first[me].idAvatar, 4);
    std::set<int> avatars;
    for (const auto& slot : first) {
        avatars.insert(slot.idAvatar);
        if (!slot.isMyPlayer) {
            EXPECT_EQ(slot.name, "");
        }
    }
    EXPECT_EQ(avatars.size(), 8u);

    // Slots pair up as 0-1, 2-3, 4-5 and 6-7: an even slot plays the next one, an odd slot the one
    // before. The field follows the same parity, even on the left and odd on the right.
    const int opponent = me % 2 == 0 ? me + 1 : me - 1;
    EXPECT_EQ(Store().GetInt(GameConfig::DATA_PLAYER_FIELD, -1), me % 2);
    EXPECT_EQ(StoredOpponent(), CPUData(first[opponent].idAvatar, ""));
    EXPECT_EQ(engine::json::FromJson<PlayerData>(Store().GetString(GameConfig::DATA_TOURNAMENT)),
              tc->playerData);
    const int level = Store().GetInt(GameConfig::DATA_LEVEL_BOT, -1);
    EXPECT_TRUE(level >= 0 && level <= 2) << level;
}

TEST_F(BracketTest, EightDifferentAvatarsInEveryNewBracket) {
    Start();
    for (int run = 0; run < 30; ++run) {
        tc->ResetTournament();
        std::set<int> avatars;
        for (const auto& slot : Group(0).playerData) avatars.insert(slot.idAvatar);
        ASSERT_EQ(avatars.size(), 8u) << "run " << run;
    }
}

TEST_F(BracketTest, TheHumanAtSlotFivePlaysSlotFourOnTheRightThenSlotThreeOnTheLeft) {
    Start();
    tc->LoadDataTournament();
    PlaceMeAt(5);
    EXPECT_EQ(Store().GetInt(GameConfig::DATA_PLAYER_FIELD, -1), static_cast<int>(Field::Right));
    EXPECT_EQ(StoredOpponent().idAvatarCPU, Group(0).playerData[4].idAvatar);

    PlayMyMatch(3, 1);
    EXPECT_EQ(Round(), 1);
    // 5 / 2 = 2 in whole numbers, so the winner moves to slot 2 of the semi-finals. That is even,
    // which puts the human on the left against slot 3.
    EXPECT_EQ(MySlot(1), 2);
    EXPECT_EQ(Group(0).playerData[5].score, 3);
    EXPECT_EQ(Group(0).playerData[4].score, 1);
    EXPECT_EQ(Store().GetInt(GameConfig::DATA_PLAYER_FIELD, -1), static_cast<int>(Field::Left));
    EXPECT_EQ(StoredOpponent().idAvatarCPU, Group(1).playerData[3].idAvatar);
    // The next match is of the semi-final band.
    tc->LoadDataTournament();
    const int level = Store().GetInt(GameConfig::DATA_LEVEL_BOT, -1);
    EXPECT_TRUE(level >= 3 && level <= 5) << level;
    EXPECT_EQ(engine::json::FromJson<PlayerData>(Store().GetString(GameConfig::DATA_TOURNAMENT)),
              tc->playerData);
}

TEST_F(BracketTest, TheHumansMatchGoesByTheScoreAndATieToTheOddSlot) {
    Start();
    struct Case {
        int slot, mine, cpu;
        bool through;
    };
    // A tie goes to the odd slot: 2-2 loses at slot 4 and wins at slot 5. Whichever of the two
    // goes through lands in slot 2, as 4 / 2 and 5 / 2 are both 2 in whole numbers. A loser is in
    // no later group, so MySlot gives -1 there.
    const std::vector<Case> cases = {
        {4, 3, 1, true}, {4, 0, 2, false}, {4, 2, 2, false},
        {5, 2, 2, true}, {5, 0, 1, false}, {0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " " << c.mine << "-" << c.cpu);
        tc->ResetTournament();
        PlaceMeAt(c.slot);
        PlayMyMatch(c.mine, c.cpu);
        EXPECT_EQ(Group(0).playerData[c.slot].isWinner, c.through);
        EXPECT_EQ(MySlot(1), c.through ? c.slot / 2 : -1);
    }
}

TEST_F(BracketTest, RandomPairsNeverTieAndSendOneWinnerEachThroughToTheChampion) {
    Start();
    for (int run = 0; run < 20; ++run) {
        tc->ResetTournament();
        PlayMyMatch(0, 4);  // out in the quarter-finals
        // The human's part is marked as over, and AutoFinishTournament then plays on to round 3,
        // where the champion stands.
        TournamentController::CurrentDoneTournament(1);
        tc->AutoFinishTournament();
        ASSERT_EQ(Round(), 3);
        for (int g = 0; g < 3; ++g) {
            const auto& slots = Group(g).playerData;
            for (size_t k = 0; 2 * k + 1 < slots.size(); ++k) {
                const auto &a = slots[2 * k], &b = slots[2 * k + 1];
                EXPECT_NE(a.isWinner, b.isWinner);
                EXPECT_TRUE(a.score >= 0 && a.score <= 9 && b.score >= 0 && b.score <= 9);
                // The human's score comes from the store and is not drawn, so the rule against
                // ties is checked for the CPU pairs alone.
                if (!a.isMyPlayer && !b.isMyPlayer) {
                    EXPECT_NE(a.score, b.score);
                }
                const auto& winner = a.isWinner ? a : b;
                EXPECT_EQ(Group(g + 1).playerData[k].idAvatar, winner.idAvatar);
            }
        }
        EXPECT_EQ(MySlot(1), -1);
        EXPECT_FALSE(Group(3).playerData[0].isMyPlayer);
    }
    // Nothing is played after the champion is known.
    const PlayerData decided = *tc->playerData;
    tc->NextTournament();
    EXPECT_EQ(Round(), 3);
    EXPECT_EQ(*tc->playerData, decided);
}

TEST_F(BracketTest, WinningEveryRoundMakesTheHumanChampion) {
    Start();
    tc->LoadDataTournament();
    for (int r = 0; r < 3; ++r) {
        tc->LoadDataTournament();
        // 2-1 wins from an even or an odd slot, so the result does not depend on where the draw
        // put the human.
        PlayMyMatch(2, 1);
    }
    EXPECT_EQ(Round(), 3);
    EXPECT_TRUE(Group(3).playerData[0].isMyPlayer);
}

TEST_F(BracketTest, TheRewardFollowsHowFarTheHumanGot) {
    Start();
    auto* ui = scene->CreateGameObject("GamePlayUI")->AddComponent<GamePlayUI>();
    struct Case {
        int round;
        bool won;
        int reward;
    };
    // Lost a quarter-final, a semi-final, the final; won the final.
    const std::vector<Case> cases = {{1, false, 100}, {2, false, 250}, {3, false, 250}, {3, true, 600}};
    for (const Case& c : cases) {
        TournamentController::CurrentRoundValue(c.round);
        ui->isWin = c.won;
        EXPECT_EQ(tc->GetCoinRecieveTournament(), c.reward) << c.round << " " << c.won;
    }
    TournamentController::CurrentRoundValue(0);
    EXPECT_EQ(tc->GetCoinRecieveTournament(), 0);
}

TEST_F(BracketTest, AStoredBracketThatCannotBeReadStartsAFreshOneWithALogLine) {
    // The second and third texts are valid JSON and fail on their shape: no groups at all, or
    // groups without their slots.
    const std::vector<std::string> stored = {"{not json", R"({"groupPlayersData":[]})",
                                             R"({"groupPlayersData":[{"playerData":[]},{},{},{}]})", "[1,2]"};
    Start();
    for (const std::string& text : stored) {
        SCOPED_TRACE(text);
        engine::Log::Clear();
        TournamentController::CurrentRoundValue(2);
        TournamentController::CurrentDoneTournament(1);
        Store().SetString(GameConfig::DATA_TOURNAMENT, text);
        tc->LoadDataTournament();
        EXPECT_TRUE(engine::Log::Contains("starting a new tournament"));
        EXPECT_EQ(Round(), 0);
        EXPECT_EQ(TournamentController::CurrentDoneTournament(), 0);
        ASSERT_TRUE(tc->playerData && tc->playerData->HasBracketShape());
        EXPECT_EQ(MySlot(0), tc->m_MyPosition);
    }
}

TEST_F(BracketTest, AStoredBracketIsReadBackAtStart) {
    Start();
    tc->LoadDataTournament();
    PlayMyMatch(1, 0);
    const PlayerData saved = *tc->playerData;
    // Removes the controller and its static state, so that the next Start can have the bracket
    // only from the store.
    engine::Destroy(&tc->gameObject());
    Frames(1);
    TournamentController::ResetClassState();
    Start();
    EXPECT_EQ(tc->playerData, saved);
}

TEST_F(BracketTest, RoundsClosedWithoutABracketOnlyAdvanceTheRound) {
    Start();
    TournamentController::CurrentRoundValue(1);
    TournamentController::CurrentDoneTournament(1);
    tc->AutoFinishTournament();
    EXPECT_EQ(Round(), 3);
    EXPECT_FALSE(tc->playerData.has_value());
    // No tournament at all: nothing moves and nothing loops.
    TournamentController::CurrentRoundValue(-1);
    tc->AutoFinishTournament();
    EXPECT_EQ(Round(), -1);
}

TEST_F(BracketTest, ChoosingAnAvatarChangesTheHumanInEveryGroup) {
    Start();
    EventDispatcher::Instance().PostEvent(EventID::ChooseAvatar, 6);  // no bracket yet: nothing to change
    tc->LoadDataTournament();
    // The win puts the human into the semi-finals as well, so two slots have to change: one in
    // each group.
    PlayMyMatch(2, 0);
    EventDispatcher::Instance().PostEvent(EventID::ChooseAvatar, 9);
    int changed = 0;
    for (const auto& group : tc->playerData->groupPlayersData)
        for (const auto& slot : group.playerData)
            if (slot.isMyPlayer) {
                EXPECT_EQ(slot.idAvatar, 9);
                ++changed;
            }
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(engine::json::FromJson<PlayerData>(Store().GetString(GameConfig::DATA_TOURNAMENT)),
              tc->playerData);
}

TEST_F(BracketTest, ANewTournamentStartsOverFromTheQuarterFinals) {
    Start();
    tc->LoadDataTournament();
    // Losing and then finishing the tournament fills the later groups, so the reset has something
    // to clear.
    PlayMyMatch(0, 1);
    TournamentController::CurrentDoneTournament(1);
    tc->AutoFinishTournament();
    tc->ResetTournament();
    EXPECT_EQ(Round(), 0);
    EXPECT_EQ(TournamentController::CurrentDoneTournament(), 0);
    for (int g = 1; g < 4; ++g)
        for (const auto& slot : Group(g).playerData)
            EXPECT_EQ(slot, [&] {
                PlayerBaseData empty(slot.index, "", false, 0, 0);
                empty.roundType = static_cast<CurrentRound>(g);
                return empty;
            }());
}

TEST_F(TournamentTest, CpuLevelsAreDrawnWithinTheBand) {
    struct Case {
        int band, low, high;
    };
    // Band b from 0 up gives the levels 3b to 3b + 2, and band -1 gives only 0. The lowest, the
    // highest and the number of different levels together prove that none is left out.
    for (const Case& c : std::vector<Case>{{-1, 0, 0}, {0, 0, 2}, {1, 3, 5}, {2, 6, 8}}) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            TournamentController::SetLevelCPUData(c.band);
            seen.insert(Store().GetInt(GameConfig::DATA_LEVEL_BOT, -1));
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
    }
}

// ---- keys -----------------------------------------------------------------------------------

class KeyTest : public TournamentTest {
  protected:
    // A pause with this many keys and seconds counted, then `seconds` away, then the resume.
    void PauseAway(int keys, float counted, int seconds) {
        TournamentController::CurrentKeyTournament(keys);
        tc->timeCountingDown = counted;
        Pause();
        Away(seconds);
        Resume();
    }
};

TEST_F(KeyTest, TimeAwayIsCreditedAsKeysAndTheRestCounts) {
    Start();
    struct Case {
        int keys;
        float counted;
        int away;
        int keysAfter;
        float countAfter;
    };
    // A period is 1200 s. 2500 = 2 * 1200 + 100 gives two keys and 100 s; from two keys, 5000 -
    // 1200 leaves 3800, because crediting stops at three keys. Exactly 1200 gives nothing yet,
    // since a key is credited here only for more than a full period. The checks run before another
    // frame, so what a frame would still change is visible.
    const std::vector<Case> cases = {
        {0, 0, 2500, 2, 100},      // two keys, 100 s toward the third
        {0, 0, 1200, 0, 1200},     // exactly one period: the key comes with the next frame
        {1, 300, 600, 1, 900},     // short absences add up
        {2, 0, 5000, 3, 3800},     // full again: the rest is dropped on the next frame
        {0, 0, 100000, 3, 96400},  // three keys; the rest is dropped on the next frame
        {4, 0, 5000, 4, 5000},     // bought keys above the limit never refill
        {1, 50, -100, 1, 50},      // a clock set back credits nothing
        {1, 50, 0, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys, " << c.away << " s away");
        PauseAway(c.keys, c.counted, c.away);
        EXPECT_EQ(Keys(), c.keysAfter);
        EXPECT_FLOAT_EQ(tc->timeCountingDown, c.countAfter);
    }
}

TEST_F(KeyTest, ExactlyOnePeriodAwayGivesTheKeyOnTheNextFrame) {
    Start();
    PauseAway(0, 0, 1200);
    EXPECT_EQ(Keys(), 0);
    Frames(1);
    EXPECT_EQ(Keys(), 1);
    EXPECT_FLOAT_EQ(tc->timeCountingDown, 0);
}

TEST_F(KeyTest, AtOrAboveThreeKeysTheCountIsHeldAtZero) {
    Start();
    for (int keys : {3, 4}) {
        // The time away is first left on the count, 5000 s with nothing credited; the frames then
        // set it to 0 without giving a key.
        PauseAway(keys, 0, 5000);
        Frames(2);
        EXPECT_EQ(Keys(), keys);
        EXPECT_FLOAT_EQ(tc->timeCountingDown, 0);
    }
}

TEST_F(KeyTest, AKeyRefillsEveryTwentyMinutesWhileRunning) {
    Start();
    TournamentController::CurrentKeyTournament(1);
    tc->timeCountingDown = GameConfig::TIME_COUNTING_GET_KEY - 0.5f;
    // At 60 frames a second 29 frames are 0.483 s, just short of the missing 0.5 s, and two more
    // make 0.517 s.
    Frames(29);
    EXPECT_EQ(Keys(), 1);
    Frames(2);
    EXPECT_EQ(Keys(), 2);
    EXPECT_LT(tc->timeCountingDown, 0.05f);
    // A lost key store reads as full.
    Store().DeleteKey(GameConfig::DATA_CURRENT_KEY);
    Frames(1);
    EXPECT_EQ(Store().GetInt(GameConfig::DATA_CURRENT_KEY, -1), 3);
}

TEST_F(KeyTest, APauseStoresTheTimeAndTheCount) {
    Start();
    TournamentController::CurrentKeyTournament(0);
    tc->timeCountingDown = 42.5f;
    Pause();
    engine::LocalDateTime stored;
    ASSERT_TRUE(engine::LocalDateTime::TryParse(Store().GetString(GameConfig::DATETIME_QUITAPP), stored));
    EXPECT_EQ(stored, now);
    EXPECT_FLOAT_EQ(Store().GetFloat(GameConfig::TIME_COUTING_KEY, -1), 42.5f);
}

TEST_F(KeyTest, AnUnreadableQuitTimeCreditsNothing) {
    Start();
    TournamentController::CurrentKeyTournament(1);
    tc->timeCountingDown = 10;
    Pause();
    // Overwrites what Pause has just stored, so the resume finds text it cannot parse; the 5000 s
    // away then count for nothing and the 10 s stay.
    Store().SetString(GameConfig::DATETIME_QUITAPP, "yesterday, around noon");
    Away(5000);
    Resume();
    EXPECT_EQ(Keys(), 1);
    EXPECT_FLOAT_EQ(tc->timeCountingDown, 10);
    EXPECT_TRUE(engine::Log::Contains("no time credited"));
}

TEST_F(KeyTest, TheTimeSinceTheLastPauseIsCreditedAtStart) {
    TournamentController::CurrentKeyTournament(0);
    // The stored 50 s and the 2500 s away make 2550 = 2 * 1200 + 150, so two keys and 150 s. All
    // of it is stored before Start, which is when it is read.
    Store().SetFloat(GameConfig::TIME_COUTING_KEY, 50);
    Store().SetString(GameConfig::DATETIME_QUITAPP, now.ToString());
    Away(2500);
    Start();
    EXPECT_EQ(Keys(), 2);
    EXPECT_NEAR(tc->timeCountingDown, 150, 0.1);
}

}  // namespace

namespace {

// A stored count that is not a number used to stop the keys refilling for good.
TEST_F(KeyTest, AStoredCountThatIsNotATimeStartsFromZero) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -30.f}) {
        SCOPED_TRACE(bad);
        // The fixture is rebuilt by hand for each value, since the count is taken from the store
        // at Start. The last SetUp is matched by the TearDown that the test framework runs
        // afterwards.
        TearDown();
        SetUp();
        // NaN plus any time is still NaN and compares false with the period, so without a restart
        // from zero no key would come.
        Store().SetFloat(GameConfig::TIME_COUTING_KEY, bad);
        Start();
        EXPECT_FLOAT_EQ(tc->timeCountingDown, 0.f);
        EXPECT_TRUE(engine::Log::Contains("TimeCountingKey", engine::LogLevel::Warning));
        // And the count goes on: the next key still comes.
        TournamentController::CurrentKeyTournament(1);
        tc->timeCountingDown = GameConfig::TIME_COUNTING_GET_KEY - 0.1f;
        Frames(10);
        EXPECT_EQ(Keys(), 2);
    }
}

}  // namespace
