#pragma once
#include <string_view>

// The game's shared vocabulary. Game code lives in the global namespace; the integer values are
// stored and sent as they are, so they never change.

struct EnumsManager {
    // The side a character defends; the left half is at negative x. Limit is a count.
    enum class FieldPlay { Left = 0, Right = 1, Limit = 2 };
    enum class MoveDirection { Stop = 1, Left = 2, Right = 3 };
    enum class State { Landing = 0, Jumping = 1, MoveLeft = 2, MoveRight = 3, Stop = 4 };
};

// Versus: two humans on one machine, one on each side.
enum class GameMode { OneMatch = 0, Tournament = 1, Versus = 2 };
enum class GameState { NotStart = 0, Start = 1, Finish = 2 };
enum class SceneEnum { Home = 0, Shop = 1, Game = 2 };
enum class PanelID { Shop = 0, Tournament = 1 };

// Collection kinds and shop tabs.
enum class ElementType { Skill = 0, Stadium = 1, Character = 2, Shoes = 3, Ball = 4, Limit = 5 };

// Also the index in the skill catalogue and the id in stored choices.
enum class TypeSkill {
    SkillShoot = 0,
    SkillExtraTime = 1,
    SkillMiniatureOpps = 2,
    SkillGiantPlayer = 3,
    SkillFreezeBall = 4,
    SkillFreezeOpps = 5,
    SkillGoalLarge = 6,
    SkillGoalSmall = 7,
};

enum class CurrentRound { Round1 = 0, Round2 = 1, Round3 = 2, Final = 3, Limit = 4 };
enum class ResultMatch { Win = 0, Lost = 1, Draw = 2 };

enum class SoundType {
    BG = 0,
    MenuTap = 1,
    StartWistle = 2,
    BallHitGround = 3,
    BallHit1 = 4,
    BallHit2 = 5,
    BallHit3 = 6,
    Crowd1 = 7,
    Crowd2 = 8,
    Crowd3 = 9,
    Crowd4 = 10,
    Crowd5 = 11,
    GoalLanded = 12,
    GoalReceive = 13,
    GameIsFinshedWistle = 14,
    FX_SkillSmallGoal = 15,
    FX_SkillLargeGoal = 16,
    FX_SkillShoot = 17,
    FX_SkillFreezeOpps = 18,
    FX_SkillFreezeBall = 19,
    FX_WhistleStartGame = 20,
    FX_LargePlayer = 21,
    FX_SkillMiniatureOpps = 22,
    FX_LightingStartGame = 23,
    FX_Jump = 24,
    ScreenShot = 25,
    Limit = 26,
};

// Limit is the size of the pool table; the gaps are unused.
enum class PoolObjectType {
    NoPool = 0,
    HitEffect = 1,
    EffectBallHitOther = 2,
    EffectSkillIceEnd = 3,
    FreezeOppsEnd = 4,
    ShopItem = 10,
    FireWorkEffect = 11,
    Limit = 99,
};

// Animation states, played by the name of the value.
enum class TypeAnimCharacter {
    Idle = 0,
    HeadKick = 1,
    FootKick = 2,
    PackoutKick = 3,
    Jump = 4,
    RunUp = 5,
    RunDown = 6,
    Kick = 7,
    FreezeSkill = 8,
};

// Event identifiers; only the listed values are used.
enum class EventID {
    ActiveBuySuccess = 3,
    GetPlayerField = 14,
    GetCPUField = 15,
    WaitNewSet = 17,
    SetPlayerPosition = 18,
    ShowTotalCoinInShop = 19,
    GetDataUser = 20,
    ReloadLeaderboard = 21,
    ChangeDisPlayName = 22,
    ChangeAvatar = 23,
    ChooseAvatar = 24,
    SwitchTab = 26,
    BuyItemShop = 29,
    ChooseItemSkill = 31,
    ChangeGameState = 33,
    ChooseLevel = 34,
    NextRound = 35,
    InMainMenu = 36,
    DoubleCoin = 38,
    LoadingScene = 39,
    LoadedScene = 40,
    Limit = 41,
};

// The animation state name of a value ("Idle", "HeadKick", ...); empty for a value outside the list.
std::string_view TypeAnimCharacterName(TypeAnimCharacter type);
// The name that completes per-kind keys ("Character" for ElementType::Character); empty outside the list.
std::string_view ElementTypeName(ElementType type);
