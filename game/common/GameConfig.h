#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/common/Enums.h"

// Match-wide constants, preference keys, object names, tags and layers, and thin wrappers over
// the preference store.
class GameConfig {
  public:
    // Match length in seconds; a variable on purpose.
    static inline int GAME_TIME = 60;
    // Written into every replay; a replay plays only on the version that recorded it, so this moves
    // with every change to how a match plays.
    static constexpr const char* GAME_VERSION = "0.9.2";
    // Seconds the ball and characters stop colliding after a skill shot.
    static constexpr float TIME_HIDE_COLLIDER = 0.03f;

    // Tags, object names and physics layers of the match scene.
    static constexpr const char* FIELD_TAG = "Field";
    static constexpr const char* GOAL_BORDER = "GoalBorder";
    static constexpr const char* BALL = "Ball";
    static constexpr const char* TOP_GOAL_LEFT = "TopGoalLeft";
    static constexpr const char* TOP_GOAL_RIGHT = "TopGoalRight";
    static constexpr const char* GOAL_LEFT = "GoalLeft";
    static constexpr const char* GOAL_RIGHT = "GoalRight";
    static constexpr const char* CPU_TAG = "Cpu";
    static constexpr const char* CPU_NAME = "Cpu";
    static constexpr const char* PLAYER_NAME = "Player";
    static constexpr const char* LAYER_BALL = "Ball";
    static constexpr const char* LAYER_CHARACTER = "Player";
    static constexpr const char* LAYER_SHOE = "Shoe";

    // Preference keys.
    static constexpr const char* DATA_GAMEMODE = "GameMode";
    static constexpr const char* DATA_PLAYER_FIELD = "PlayerField";
    static constexpr const char* DATA_CPU = "DataCPU";
    static constexpr const char* DATA_STATE_MUSIC = "StateMusic";
    static constexpr const char* DATA_STATE_SOUND = "StateSound";
    // Set once a desktop player has seen the keys in a match intro.
    static constexpr const char* DATA_KEYS_SHOWN = "KeysShown";
    static constexpr const char* COUNT_GAME_FINISH = "CoutGameFinish";
    static constexpr const char* SCORE_PLAYER = "ScorePlayer";
    static constexpr const char* SCORE_CPU = "ScoreCPU";
    static constexpr const char* DATA_LEVEL_BOT = "LevelBot";
    static constexpr const char* DATA_SKILL_CHOOSED = "SkillChoosed";
    // Both sides' looks and skills for a versus match (a VersusSetup record).
    static constexpr const char* DATA_VERSUS_SETUP = "VersusSetup";
    static constexpr const char* TOTAL_COIN = "DataTotalCoin";
    static constexpr const char* DATA_CURRENT_ROUND = "CurrentRound";
    static constexpr const char* DATA_CURRENT_KEY = "KeyTournament";
    static constexpr const char* DATA_DONETOURNAMENT = "DataDoneTournament";
    static constexpr const char* DATA_TOURNAMENT = "DataTournament";
    static constexpr const char* TIME_COUTING_KEY = "TimeCountingKey";
    static constexpr const char* DATETIME_QUITAPP = "DateTimeQuitApp";
    static constexpr const char* IS_GENERATE_TOURNAMENT = "IsGenerate";
    // 1 once the current tournament's reward is in the wallet; a new bracket clears it.
    static constexpr const char* DATA_REWARD_TOURNAMENT_PAID = "TournamentRewardPaid";
    // Set once a rewarded video has paid the tournament reward a second time.
    static constexpr const char* DATA_REWARD_TOURNAMENT_DOUBLED = "TournamentRewardDoubled";
    // Followed by the ElementType name.
    static constexpr const char* DATA_SELECT_ELEMENT = "DataSelectElement";

    // Labels of the tournament action button.
    static constexpr const char* BUTTON_RESET_TOURNAMENT = "New Tournament";
    static constexpr const char* BUTTON_CONTIUNE = "Continue";

    // Limits.
    static constexpr int AMOUNT_CHARACTER = 10;
    static constexpr int AMOUNT_SHOES = 9;
    static constexpr int MAX_SKILL_CHOOSE = 3;
    static constexpr int NUM_OF_CPU_PER_LEVEL = 3;
    static constexpr int MAX_KEY = 3;
    static constexpr float TIME_COUNTING_GET_KEY = 1200.0f;
    static constexpr int MAX_SCORE_RANDOM = 10;
    static constexpr int PRICE_3_KEYS = 1000;
    // The highest balance kept: far above anything the game pays, and low enough that every
    // count-up and sum on it stays inside int.
    static constexpr int MAX_COIN = 999999999;
    static constexpr int MAX_LEVEL_BOT = 8;
    static constexpr int MAX_KEY_STORED = 999999;
    static constexpr float SCALE_PARTICLE_UI = 20.0f;

    // Effects and music switches for this run (1 on, 0 off); the settings panel keeps them.
    static inline int sounds = 1;
    static inline int music = 1;
    // The switches and the match length as a process starts.
    static void ResetRunState() {
        sounds = music = 1;
        GAME_TIME = 60;
    }

    // Forces applied to the ball.
    struct ForceBallValue {
        static constexpr engine::Vec2 FORCE_GOAL_LEFT{150.f, 0.f};
        static constexpr engine::Vec2 FORCE_GOAL_RIGHT{-150.f, 0.f};
        static constexpr engine::Vec2 FORCE_HEADKICK{0.f, 250.f};
        static constexpr engine::Vec2 FORCE_FOOTKICK{0.f, 300.f};
        static constexpr engine::Vec2 FORCE_KICK{0.f, 400.f};
        static constexpr float FORCE_SKILL_SHOOT = 200.f;
    };

    // Skill durations (seconds) and scale factors.
    struct SkillSpecial {
        static constexpr float TIME_REMAING_SKILL = 30.0f;
        static constexpr float TIME_SKILL_GOAL_SMALL = 10.0f;
        static constexpr float TIME_SKILL_GOAL_LARGE = 10.0f;
        static constexpr float TIME_SKILL_FREEZE_BALL = 5.0f;
        static constexpr float TIME_SKILL_FREEZE_OPPS = 5.0f;
        static constexpr float TIME_SKILL_EXTRA_TIME = 10.0f;
        static constexpr float TIME_SKILL_GIANT_TIME = 10.0f;
        static constexpr float TIME_SKILL_MINIATURE_TIME = 10.0f;
        static constexpr float SCALE_GOAL_SMALL = 0.5f;
        static constexpr float SCALE_GOAL_SMALL_2 = 0.42f;
        static constexpr float SCALE_GOAL_LARGE = 2.0f;
        static constexpr float SCALE_GOAL_LARGE_2 = 2.18f;
        static constexpr float SCALE_GIANT_PLAYER = 2.0f;
        static constexpr float SCALE_MINIATURE_OPPS = 0.5f;
    };

    // Stores 1 or 0 as an int.
    static void SetBool(std::string_view name, bool value);
    static void SetInt(std::string_view name, int value);
    // True exactly when the stored int is 1; absent reads false.
    static bool GetBool(std::string_view name);
    // The stored int; absent reads 0.
    static int GetInt(std::string_view name);
    // The stored int brought into lo..hi: a value outside reads as the nearer end, with a warning
    // naming the key. Absent reads `absent`.
    static int GetIntInRange(std::string_view name, int lo, int hi, int absent);
    // "LevelBot": the CPU level 0..8, 0 when absent.
    static int GetLevelBot();

    // The mode of the next match under "GameMode", as the JSON text of the enumeration; a match
    // with nothing stored is a single match.
    static void SetGameMode(GameMode mode);
    static GameMode GetGameMode();

    // The selected item of a collection kind, under "DataSelectElement" + the kind's name; 0 when
    // absent.
    static void SetDataElementSelected(ElementType type, int index);
    static int GetDataElementSelected(ElementType type);
};
