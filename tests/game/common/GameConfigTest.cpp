/*
 * Checks how values kept in the preference store turn into game settings, and how settings are
 * written back. Tests write a raw value and read it through the game's reader, or set it through
 * the game and read the raw key. Using literal key names and JSON text on one side pins the stored
 * format, which existing saves depend on. The rest covers bringing out-of-range numbers into range
 * and the names of enum values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "TestProcess.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/collection/Wallet.h"
#include "game/common/CPUData.h"
#include "game/common/Enums.h"
#include "game/common/GameConfig.h"
#include "game/tournament/TournamentController.h"

namespace {

class GameConfigTest : public GameProcessTest {
  protected:
};

TEST_F(GameConfigTest, GetBoolIsTrueOnlyForAStoredOne) {
    auto& prefs = engine::Prefs::Get();
    EXPECT_FALSE(GameConfig::GetBool("absent"));
    struct Case {
        int stored;
        bool expected;
    };
    // Nonzero is not enough: 2 and -1 read as false, just like 0.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        prefs.SetInt("k", c.stored);
        EXPECT_EQ(GameConfig::GetBool("k"), c.expected) << c.stored;
    }
    // Writing another type under the same key replaces the int, and neither the text 1 nor the
    // float 1 counts as a stored true.
    prefs.SetString("k", "1");
    EXPECT_FALSE(GameConfig::GetBool("k"));
    prefs.SetFloat("k", 1.f);
    EXPECT_FALSE(GameConfig::GetBool("k"));

    GameConfig::SetBool(GameConfig::DATA_STATE_MUSIC, true);
    // The fallback of -1 differs from both 0 and 1, so a key that was never written cannot pass
    // either check.
    EXPECT_EQ(prefs.GetInt("StateMusic", -1), 1);
    GameConfig::SetBool(GameConfig::DATA_STATE_MUSIC, false);
    EXPECT_EQ(prefs.GetInt("StateMusic", -1), 0);
    EXPECT_EQ(GameConfig::GetInt("absent"), 0);
    GameConfig::SetInt(GameConfig::DATA_LEVEL_BOT, 7);
    // Read by its literal name, so a change to the constant's text, which would orphan saved
    // values, fails here.
    EXPECT_EQ(GameConfig::GetInt("LevelBot"), 7);
}

TEST_F(GameConfigTest, SelectedElementUsesTheKindNameInItsKey) {
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 0);
    GameConfig::SetDataElementSelected(ElementType::Character, 4);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DataSelectElementCharacter"), 4);
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 4);
    // Still 0 after Character was set to 4, since each kind has a key of its own.
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Shoes), 0);
}

TEST_F(GameConfigTest, StoredRecordsAndModeRoundTrip) {
    EXPECT_EQ(engine::json::ToJson(CPUData()), "{\"idAvatarCPU\":0,\"nameCPU\":\"\"}");
    CPUData opponent(5, "Rico");
    EXPECT_EQ(engine::json::FromJson<CPUData>(engine::json::ToJson(opponent)), opponent);
    // A string where the int belongs fails the whole read; no half-filled record comes back.
    EXPECT_EQ(engine::json::FromJson<CPUData>("{\"idAvatarCPU\":\"5\"}"), std::nullopt);

    engine::Prefs::Get().SetString(GameConfig::DATA_GAMEMODE, engine::json::ToJson(GameMode::Tournament));
    EXPECT_EQ(engine::Prefs::Get().GetString("GameMode"), "1");
    EXPECT_EQ(engine::json::FromJson<GameMode>(engine::Prefs::Get().GetString("GameMode")),
              GameMode::Tournament);

    // Versus came later: the values stored before it read as they always did.
    struct Stored {
        const char* text;
        GameMode mode;
    };
    for (Stored c : {Stored{"0", GameMode::OneMatch}, Stored{"1", GameMode::Tournament},
                     Stored{"2", GameMode::Versus}}) {
        engine::Prefs::Get().SetString(GameConfig::DATA_GAMEMODE, c.text);
        EXPECT_EQ(GameConfig::GetGameMode(), c.mode) << c.text;
    }
    EXPECT_EQ(engine::json::ToJson(GameMode::Versus), "2");
}

TEST(EnumNames, AnimationStateNamesFollowTheValues) {
    const char* expected[] = {"Idle",  "HeadKick", "FootKick", "PackoutKick", "Jump",
                              "RunUp", "RunDown",  "Kick",     "FreezeSkill"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(TypeAnimCharacterName(static_cast<TypeAnimCharacter>(i)), expected[i]);
    // One past the last value gives an empty name instead of reading beyond the table.
    EXPECT_EQ(TypeAnimCharacterName(static_cast<TypeAnimCharacter>(9)), "");
    EXPECT_EQ(ElementTypeName(ElementType::Character), "Character");
}

}  // namespace

namespace {

// Stored ints the game computes with are brought into range where they are read.
TEST_F(GameConfigTest, StoredIntsOutOfRangeReadAsTheNearerEnd) {
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    struct Case {
        const char* key;
        int stored, read;
        std::function<int()> reader;
    };
    // Each key is tried with a value in range or beyond its ends. The bot level is held to 0..8,
    // so 5 stays 5, -5 becomes 0 and the largest int becomes 8. Coins and keys also start at 0 and
    // have their own upper limits.
    const Case cases[] = {
        {GameConfig::DATA_LEVEL_BOT, 5, 5, GameConfig::GetLevelBot},
        {GameConfig::DATA_LEVEL_BOT, -5, 0, GameConfig::GetLevelBot},
        {GameConfig::DATA_LEVEL_BOT, MAX, 8, GameConfig::GetLevelBot},
        {GameConfig::TOTAL_COIN, -300, 0, Wallet::LoadTotalCoin},
        {GameConfig::TOTAL_COIN, MAX, GameConfig::MAX_COIN, Wallet::LoadTotalCoin},
        {GameConfig::DATA_CURRENT_KEY, 7, 7, [] { return TournamentController::CurrentKeyTournament(); }},
        {GameConfig::DATA_CURRENT_KEY, MIN, 0, [] { return TournamentController::CurrentKeyTournament(); }},
        {GameConfig::DATA_CURRENT_KEY, MAX, GameConfig::MAX_KEY_STORED,
         [] { return TournamentController::CurrentKeyTournament(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        // Cleared for each case, so that a warning about the same key from the row before cannot
        // satisfy the check below.
        engine::Log::Clear();
        engine::Prefs::Get().SetInt(c.key, c.stored);
        EXPECT_EQ(c.reader(), c.read);
        // A warning is expected exactly when the value was changed: 7 keys read as 7 in silence,
        // while -300 coins read as 0 with a warning.
        EXPECT_EQ(engine::Log::Contains(std::string("\"") + c.key + "\" is", engine::LogLevel::Warning),
                  c.read != c.stored);
    }
    // An absent key is not the same as a stored 0: it gives MAX_KEY, while the smallest int above
    // gave 0.
    engine::Prefs::Get().DeleteKey(GameConfig::DATA_CURRENT_KEY);
    EXPECT_EQ(TournamentController::CurrentKeyTournament(), GameConfig::MAX_KEY)
        << "absent: a full set of keys";
}

}  // namespace
