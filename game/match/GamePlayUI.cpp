/*
 * Draws the match and passes the player's wishes on to the controller. Each frame OnUpdate copies
 * scores and clock from the match state into the texts, then handles touch controls, gamepads and
 * the pause key. When the match is decided the controller calls FinishMatch, which fills the
 * result and pays the reward, and a frame or more later ShowPanelGameOver, which opens the panel
 * and counts the match. Sides serve as indices throughout: the player's is p and the opponent's is
 * 1 - p, which holds because the two values are 0 and 1.
 */
#include "game/match/GamePlayUI.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobManager1.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/common/Saturating.h"
#include "game/match/GameController.h"
#include "game/match/InputControl.h"
#include "game/match/MatchReplay.h"
#include "game/match/ShowCharacterResult.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/tournament/TournamentController.h"

using Field = EnumsManager::FieldPlay;

namespace {
std::string WholeSeconds(float seconds) {
    return std::to_string(static_cast<long>(std::lround(seconds)));
}
// A number as it would print by default: 10 reads "10", 2.5 reads "2.5".
std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* text = t.get()) text->text = s;
}
}  // namespace

void GamePlayUI::OnStart() {
    auto& prefs = engine::Prefs::Get();
    // A stored count outside the range from 0 to the largest int falls back to 0.
    m_CountFinish =
        GameConfig::GetIntInRange(GameConfig::COUNT_GAME_FINISH, 0, std::numeric_limits<int>::max(), 0);
    auto* data = DataCommon::s_Instance();
    // Must come before SetUpButtonSkill, which looks up the skill icons in this catalogue.
    if (data) m_SkillManager = data->GetSkinByType<SkillManager>();
    if (auto user = engine::json::FromJson<PlayFabUserData>(prefs.GetString("LOCAL_USER_DATA")))
        m_UserData = *user;
    if (data) m_Avatar = data->listAvatar;
    // Matches the clock's starting value, so DrawMatchState leaves the text and ring alone until
    // time has passed.
    m_ShownTime = static_cast<float>(GameConfig::GAME_TIME);
    SetText(timeText, std::to_string(GameConfig::GAME_TIME));
    SetUpButtonSkill();
    if (auto* intro = panelsGamePlay.panelIntro.get()) intro->OpenPanel();
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::FX_LightingStartGame);
    // Names and avatars depend on the sides, which the controller may not have chosen yet, so they
    // are filled by a task.
    StartTask(FillSideSlots());
}

engine::FrameTask GamePlayUI::FillSideSlots() {
    // The controller is looked up afresh on each poll because it may not exist when the wait
    // begins.
    co_await engine::WaitUntil{[] {
        auto* gc = GameController::s_Instance();
        return gc && gc->isSetFieldDone;
    }};
    auto* gc = GameController::s_Instance();
    if (!gc) co_return;
    m_PlayerField = gc->playerField;
    m_CpuHeadIndex = gc->cpuHeadIndex;
    // Uses m_PlayerField, so the side has to be copied first.
    SetNameCharacter();
    AdmobManager1::RequestIfNeeded();
}

void GamePlayUI::SetNameCharacter() {
    if (infoPlayer.empty()) return;
    // An index outside the avatar list gives a null sprite instead of reading past the end.
    auto avatar = [&](int index) -> engine::SpriteRef {
        return index >= 0 && index < static_cast<int>(m_Avatar.size()) ? m_Avatar[index] : nullptr;
    };
    int p = static_cast<int>(m_PlayerField);
    int c = 1 - p;
    if (p < static_cast<int>(infoPlayer.size())) {
        InfoPlayer& slot = infoPlayer[p];
        if (auto* img = slot.avatarPlayer.get()) img->sprite = avatar(m_UserData.userPublisherData.idAvatar);
        // The default name is written into the user data, not just the text, so SetPanelResult
        // shows the same name at the end.
        if (m_UserData.userName.empty()) m_UserData.userName = GameConfig::PLAYER_NAME;
        SetText(slot.textNamePlayer, m_UserData.userName);
    }
    if (auto* gc = GameController::s_Instance()) m_CPUData = gc->cpuData;
    // Each slot is checked on its own: a scene with a single slot still gets the name of the side
    // it belongs to.
    if (c < static_cast<int>(infoPlayer.size())) {
        InfoPlayer& slot = infoPlayer[c];
        if (auto* img = slot.avatarPlayer.get()) img->sprite = avatar(m_CPUData.idAvatarCPU);
        SetText(slot.textNamePlayer, m_CPUData.nameCPU);
    }
}

void GamePlayUI::OnUpdate() {
    DrawMatchState();
    // A replay plays itself: no controls over it.
    ShowTouchControls(engine::Input::TouchControlsWanted() && !MatchReplay::IsPlayingBack());
    FollowGamepads();
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // A pad's start toggles the pause: a player with only a pad has no pointer for the resume
    // button. Escape itself pauses, and while paused shows the panel again.
    auto* gc = GameController::s_Instance();
    if (engine::Input::KeyDownDevice(engine::Key::Escape) == engine::InputDevice::Gamepad && gc &&
        gc->State().Paused())
        ButtonResume();
    else
        ButtonPause();
}

void GamePlayUI::ShowTouchControls(bool show) {
    auto* controls = panelsGamePlay.panelButtonsController.get();
    // Acts on a change only, so the releases below are sent once when the controls vanish and not
    // on every frame they stay hidden.
    if (!controls || controls->activeSelf() == show) return;
    controls->SetActive(show);
    // Hidden controls send no pointer-up: let go of what they held, unless a key holds it too.
    auto* input = inputControlPlayer.get();
    if (show || !input) return;
    using engine::Input;
    using engine::Key;
    if (!Input::GetKey(Key::Left)) input->HandlePointerLeftUp();
    if (!Input::GetKey(Key::Right)) input->HandlePointerRightUp();
    if (!Input::GetKey(Key::Up)) input->handlePointerJumpUp();
    if (!Input::GetKey(Key::A)) input->HandlePointerKickUp();
}

void GamePlayUI::FollowGamepads() {
    auto* gc = GameController::s_Instance();
    if (!gc) return;
    const bool paused = gc->State().Paused();
    // Forgetting the flag here keeps a later pause by hand from being undone when a pad is plugged
    // in.
    if (!paused) m_PausedByGamepad = false;  // resumed by the player meanwhile
    // Only running play is paused for a lost pad; before the start and after the finish there is
    // nothing to hold.
    if (engine::Input::GamepadDisconnectedThisFrame() && !paused && gc->State().State() == GameState::Start) {
        engine::Log::Info("game controller lost during play: the match pauses");
        ButtonPause();
        // Reads the state again because ButtonPause can be refused, as during a replay. The flag
        // then stays false, and reconnecting resumes nothing.
        m_PausedByGamepad = gc->State().Paused();
    } else if (engine::Input::GamepadConnectedThisFrame() && m_PausedByGamepad && paused) {
        m_PausedByGamepad = false;
        ButtonResume();
    }
}

// Only going to the background acts. On return the match stays paused until the player resumes it.
void GamePlayUI::OnApplicationPause(bool paused) {
    if (paused) ButtonPause();
}

void GamePlayUI::DrawMatchState() {
    auto* gc = GameController::s_Instance();
    if (!gc) return;
    const MatchState& match = gc->State();
    for (int side : {MatchState::LEFT, MatchState::RIGHT}) {
        std::string score = std::to_string(match.Score(side));
        // Comparing with the text on screen means a goal needs no notice to the UI: the score is
        // rewritten on the first frame it differs.
        if (auto* t = textScore[side].get(); t && t->text != score) SetScoreText(side, match.Score(side));
    }
    // The clock and its ring stay as the scene built them until the clock first moves.
    if (match.TimeLeft() == m_ShownTime) return;
    m_ShownTime = match.TimeLeft();
    SetText(timeText, WholeSeconds(m_ShownTime));
    if (auto* ring = timeCountDown.get()) {
        ring->type = engine::Image::Type::Filled;
        // The ring shows time used up, from 0 at the start to 1 at the end. If GAME_TIME were 60,
        // 45 seconds left would give (60 - 45) / 60 = 0.25.
        ring->fillAmount = (GameConfig::GAME_TIME - m_ShownTime) / GameConfig::GAME_TIME;
    }
}

void GamePlayUI::ShowGoldenGoal() {
    // The flag is raised when the banner starts and not lowered again, so the banner appears once
    // per match.
    if (textGoldenGoal && !m_ShowGoldenGoal) StartTask(AnimGoldenGoal());
}

engine::FrameTask GamePlayUI::AnimGoldenGoal() {
    m_ShowGoldenGoal = true;
    engine::Ref<engine::GameObject> banner = textGoldenGoal;
    if (!banner) co_return;
    banner->SetActive(true);
    // Starts from nothing, so the first tween has a size to grow from.
    banner->transform().SetLocalScale({0, 0, 0});
    engine::Tween::Scale(banner->transform(), {1, 1, 1}, m_TimeAnim);
    co_await engine::WaitForSeconds{1.f};
    // Checked again because the banner may have been destroyed during the second of waiting.
    if (banner) engine::Tween::Scale(banner->transform(), {0, 0, 0}, m_TimeAnim);
}

void GamePlayUI::SetScoreText(int side, int score) {
    if (side >= 0 && side < 2) SetText(textScore[side], std::to_string(score));
}

// Refreshes the two scores, indexed by side, that CheckWinLose, SetPanelResult and
// CalculateRewardScore work from. Each calls it first, so none depends on the order they run in.
void GamePlayUI::GetResult() {
    auto* gc = GameController::s_Instance();
    for (int side : {MatchState::LEFT, MatchState::RIGHT})
        m_ValueScore[side] = gc ? gc->State().Score(side) : 0;
}

// True when the scores differ, whichever side leads; it tells a decided match from a draw, not who
// won.
bool GamePlayUI::CheckWinLose() {
    GetResult();
    return m_ValueScore[0] != m_ValueScore[1];
}

void GamePlayUI::ButtonPause() {
    if (MatchReplay::IsPlayingBack()) return;  // a pause would change the recorded time steps
    if (auto* gc = GameController::s_Instance()) gc->Pause();
}
void GamePlayUI::ButtonWatchAgain() {
    auto* recorder = MatchReplay::s_Instance();
    // Needs a finished recording with at least one frame; otherwise the button does nothing.
    if (!recorder || !recorder->done() || recorder->record().frames.empty()) return;
    // A copy, because PlayNext takes its replay by move and the recorder should keep its own.
    replay::Replay again = recorder->record();
    // The recorded choices are applied before the move empties the replay, and before the scene
    // loads and reads them.
    MatchReplay::ApplyChoices(again.header);
    MatchReplay::PlayNext(std::move(again));
    engine::Time::timeScale = 1;
    if (auto* loader = LoadSceneManager::s_Instance()) loader->LoadScene(SceneEnum::Game);
}

void GamePlayUI::ButtonHome() {
    if (auto* gc = GameController::s_Instance()) gc->ButtonHome();
}
void GamePlayUI::ButtonShop() {
    if (auto* gc = GameController::s_Instance()) gc->ButtonShop();
}
void GamePlayUI::ButtonResume() {
    if (auto* gc = GameController::s_Instance()) gc->ButtonResume();
}
void GamePlayUI::ButtonPlayAgain() {
    if (auto* gc = GameController::s_Instance()) gc->ButtonPlayAgain();
}

void GamePlayUI::SetUpButtonSkill() {
    if (GameConfig::GetGameMode() == GameMode::Versus) {
        // Each side's own picks; the single player's choice is not theirs.
        auto* gc = GameController::s_Instance();
        // The controller fills its copy in its own OnStart, so that must have run before this.
        // With no controller the set-up is loaded directly.
        const VersusSetup setup = gc ? gc->versusSetup : VersusSetup::Load(false);
        skillData.listSkillChoosed = setup.left.skills;
        FillSkillRow(groupButtonSkills, setup.left.skills);
        FillSkillRow(groupButtonSkillsSecond, setup.right.skills);
        return;
    }
    const std::string text = engine::Prefs::Get().GetString(GameConfig::DATA_SKILL_CHOOSED);
    // No saved choice leaves the skill buttons as the scene has them.
    if (text.empty()) return;
    auto parsed = engine::json::FromJson<ListSkillChoosed>(text);
    // A record without the list leaves the buttons as the scene has them, like no record at all.
    auto doc = engine::json::Parse(text);
    // The raw document is examined too, because the typed result does not show whether the list
    // was missing or empty. A list that is present but empty goes through and hides the whole row.
    if (!parsed || !doc || !doc->is_object() || !doc->contains("listSkillChoosed")) return;
    skillData = *parsed;
    FillSkillRow(groupButtonSkills, skillData.listSkillChoosed);
}

// Finds a button by side, not by row: the first row belongs to the player's side and the second to
// the other. Without a controller the first row is used, and a slot outside the row gives null.
ButtonUseSkill* GamePlayUI::SkillButton(int side, int slot) const {
    auto* gc = GameController::s_Instance();
    const bool human = !gc || side == static_cast<int>(gc->playerField);
    const auto& row = human ? groupButtonSkills : groupButtonSkillsSecond;
    return slot >= 0 && slot < static_cast<int>(row.size()) ? row[static_cast<size_t>(slot)].get() : nullptr;
}

void GamePlayUI::FillSkillRow(const std::vector<engine::Ref<ButtonUseSkill>>& row,
                              const std::vector<int>& ids) {
    // Hides the whole row first, so buttons left over after the chosen skills stay hidden.
    for (auto& b : row)
        if (auto* button = b.get()) button->gameObject().SetActive(false);
    size_t slot = 0;
    for (int id : ids) {
        // A bad id is skipped without using up a button. For the ids 0, -1, 0 the first two
        // buttons both get skill 0, as duplicates are not merged, and the rest stay hidden.
        if (id < 0 || id > static_cast<int>(TypeSkill::SkillGoalSmall)) {
            engine::Log::Warning("SetUpButtonSkill: no skill " + std::to_string(id) + ", skipped");
            continue;
        }
        if (slot >= row.size()) {
            engine::Log::Warning("SetUpButtonSkill: more skills chosen than skill buttons");
            break;
        }
        // The slot advances even if the reference is unset, so later skills keep their places.
        ButtonUseSkill* button = row[slot++].get();
        if (!button) continue;
        button->gameObject().SetActive(true);
        // A skill the catalogue lacks still gets its button and type, only without a picture.
        const SkillData* item = m_SkillManager ? m_SkillManager->GetData(id) : nullptr;
        button->SetSkill(item ? item->Skill() : nullptr, static_cast<TypeSkill>(id));
    }
}

void GamePlayUI::ActionEffectTime(float timeEff) {
    engine::Text* text = txtTimeEffect.get();
    if (!text) {
        // With no text to animate, the seconds are added at once, so the skill works in a scene
        // without the effect.
        if (auto* gc = GameController::s_Instance()) gc->AddTime(timeEff);
        return;
    }
    engine::GameObject& go = text->gameObject();
    // Remembers where the text stood before its first flight; the zero vector means not yet taken.
    // The tween leaves the text at the clock, so later flights need this to start from the same
    // spot.
    if (m_PositionTimeEffectText == engine::Vec3{}) m_PositionTimeEffectText = go.transform().position();
    go.SetActive(true);
    go.transform().SetPosition(m_PositionTimeEffectText);
    text->text = "+" + NumberText(timeEff);
    engine::Vec3 anchor =
        go.transform().parent() ? go.transform().parent()->position() : m_PositionTimeEffectText;
    // The callback runs a second later, when the text may be gone, so it holds a checked reference
    // instead of the bare one.
    engine::Ref<engine::GameObject> ref(&go);
    // The seconds count when the text reaches the clock.
    engine::Tween::Move(go, anchor, 1).SetTarget(&go).OnComplete([ref, timeEff] {
        if (auto* gc = GameController::s_Instance()) gc->AddTime(timeEff);
        if (auto* g = ref.get()) g->SetActive(false);
    });
}

// ---- result and rewards ---------------------------------------------------------------------

void GamePlayUI::FinishMatch() {
    // The buttons are locked while the result is filled in and the reward is paid, and freed as
    // the last step.
    InteractiveButtons(false);
    // Read before ShowRewardCoin adds anything, so the panel shows the total without this match's
    // reward.
    if (auto* loader = LoadSceneManager::s_Instance())
        SetText(totalCoinText, std::to_string(loader->LoadTotalCoin()));
    SetPanelResult();
    ShowRewardCoin();
    InteractiveButtons(true);
}

void GamePlayUI::SetPanelResult() {
    GetResult();
    int p = static_cast<int>(m_PlayerField), c = 1 - p;
    auto& prefs = engine::Prefs::Get();
    GameMode mode = GameConfig::GetGameMode();
    if (mode == GameMode::Tournament) {
        // Saved by player and CPU instead of left and right, so the reader need not know which
        // side the player had.
        prefs.SetInt(GameConfig::SCORE_PLAYER, m_ValueScore[p]);
        prefs.SetInt(GameConfig::SCORE_CPU, m_ValueScore[c]);
    }
    auto picture = [&](size_t i) { return i < resultText.size() ? resultText[i] : nullptr; };
    // The result's value doubles as the index of its picture in resultText, so the order of the
    // pictures must follow the enum. A list that is too short gives no picture.
    const ResultMatch result = ResultOf(m_ValueScore[p], m_ValueScore[c]);
    // Only ever raised here: a loss or a draw leaves it as it was. ButtonNextTournament reads it
    // later to decide whether the player goes on.
    if (result == ResultMatch::Win) isWin = true;
    if (auto* img = imageResult.get()) img->sprite = picture(static_cast<size_t>(result));
    const bool versus = mode == GameMode::Versus;
    if (auto* img = imageResult.get()) img->gameObject().SetActive(!versus);
    if (auto* text = versusWinnerText.get()) {
        text->gameObject().SetActive(versus);
        text->text = m_ValueScore[0] > m_ValueScore[1] ? LEFT_WINS : RIGHT_WINS;
    }
    // A versus match pays nothing, so both coin displays are hidden along with the result picture.
    for (auto* coins : {boardCoinTrans.get(), rewardCoinTrans.get()})
        if (coins) coins->SetActive(!versus);
    auto* gc = GameController::s_Instance();
    if (auto* slot = playerResult[p].get())
        slot->SetData(gc ? gc->playerHeadIndex : -1, m_UserData.userName,
                      m_UserData.userPublisherData.idAvatar, m_ValueScore[p], isWin);
    // Copied once more from the controller, so the result does not depend on SetNameCharacter
    // having run.
    if (gc) m_CPUData = gc->cpuData;
    if (auto* slot = playerResult[c].get())
        slot->SetData(m_CpuHeadIndex, m_CPUData.nameCPU, m_CPUData.idAvatarCPU, m_ValueScore[c], !isWin);
    AdmobManager1::ShowDue();
}

int GamePlayUI::CalculateRewardScore() {
    GetResult();
    int p = static_cast<int>(m_PlayerField);
    // The order of the arguments matters: the player's goals first, the opponent's second, then
    // the bot level.
    return RewardCoins(m_ValueScore[p], m_ValueScore[1 - p], GameConfig::GetLevelBot());
}

void GamePlayUI::ShowRewardCoin() {
    // Watching a match again pays nothing, nor does a match between two players.
    const bool pays = !MatchReplay::IsPlayingBack() && GameConfig::GetGameMode() != GameMode::Versus;
    // An unpaid match still runs through the lines below, so the panel and the controller get 0
    // and the text reads "+0".
    m_RewardCoin = pays ? CalculateRewardScore() : 0;
    if (auto* gc = GameController::s_Instance()) gc->rewardCoin = m_RewardCoin;
    SetText(rewardText, "+" + std::to_string(m_RewardCoin));
    // The one place in this class that pays out. It runs from FinishMatch, so calling that twice
    // would pay twice.
    if (auto* loader = LoadSceneManager::s_Instance(); loader && pays) loader->AddSubCoin(m_RewardCoin);
}

void GamePlayUI::ShowPanelGameOver() {
    // Opened first, since replays and versus matches show the panel too and only skip the count
    // that follows.
    if (auto* panel = panelsGamePlay.panelResult.get()) panel->OpenPanel();
    if (auto* hud = panelsGamePlay.panelHUD.get()) hud->SetActive(false);
    if (MatchReplay::IsPlayingBack()) return;                   // a replay was counted when it was played
    if (GameConfig::GetGameMode() == GameMode::Versus) return;  // two players' match: not the player's record
    // Stops at the largest int instead of wrapping to a negative number, which the range check in
    // OnStart would read back as 0.
    m_CountFinish = SaturatingAdd(m_CountFinish, 1);
    engine::Prefs::Get().SetInt(GameConfig::COUNT_GAME_FINISH, m_CountFinish);
}

void GamePlayUI::InteractiveButtons(bool isEnable) {
    for (auto& b : btnInResultpanel)
        if (auto* button = b.get()) button->interactable = isEnable;
}

void GamePlayUI::ButtonNextTournament() {
    // A second press would post NextRound again and have the same match recorded twice. The flag
    // stays set, because every path from here leaves the match.
    if (m_FinishGame) return;
    m_FinishGame = true;
    // Read before the event goes out, so the test below uses the round just played even if a
    // listener moves it on.
    const int round = TournamentController::CurrentRoundValue();
    // The bracket records this match and draws the other pairs.
    EventDispatcher::Instance().PostEvent(EventID::NextRound);
    auto backToBracket = [] {
        // The bracket panel is requested in the load callback, not before the scene change.
        if (auto* loader = LoadSceneManager::s_Instance())
            loader->LoadScene(SceneEnum::Home, [] {
                EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Tournament);
            });
    };
    // A win goes back to the bracket as long as another round follows. A defeat, or a win in
    // Round3 itself, falls through to the end of the tournament.
    if (round + 1 <= static_cast<int>(CurrentRound::Round3) && isWin) {
        backToBracket();
        return;
    }
    // Marks the tournament as done before a panel is chosen, so it is recorded even when the
    // result panel is missing.
    TournamentController::CurrentDoneTournament(1);
    if (auto* panel = panelsGamePlay.panelResult.get()) panel->ClosePanel();
    if (auto* panel = panelsGamePlay.panelResultTournament.get()) {
        panel->OpenPanel();
    } else {
        engine::Log::Warning("GamePlayUI: no tournament result panel, back to the bracket");
        backToBracket();
    }
}

void GamePlayUI::ChangeBoardCoin() {
    // The scene is laid out for a player on the left; only a player on the right needs the coin
    // displays moved.
    if (m_PlayerField != Field::Right) return;
    auto move = [](const engine::Ref<engine::GameObject>& go, engine::Vec2 pos) {
        if (auto* g = go.get())
            if (auto* rt = g->GetComponent<engine::RectTransform>()) rt->anchoredPosition = pos;
    };
    move(boardCoinTrans, posBoardCoinRight);
    move(rewardCoinTrans, posRewardCoinRight);
    if (auto* ps = psCoinAddTrans.get()) {
        // The particles are placed through their plain transform, with z at 0, and turned as well
        // to suit the new side.
        ps->transform().SetLocalPosition({posPsCoinAddRight.x, posPsCoinAddRight.y, 0});
        ps->transform().SetLocalEulerAngles(rotPsCoinAddRight);
    }
}

// ---- on-screen controls -------------------------------------------------------------------

#define FORWARD(name)                                        \
    void GamePlayUI::name() {                                \
        if (auto* in = inputControlPlayer.get()) in->name(); \
    }
// Each line defines a method that hands the call to the method of the same name on the player's
// input control, or does nothing when none is set. Touch presses thus take the same way as the
// calls in ShowTouchControls.
FORWARD(HandlePointerLeftDown)
FORWARD(HandlePointerRightDown)
FORWARD(HandlePointerLeftUp)
FORWARD(HandlePointerRightUp)
FORWARD(HandlePointerJumpDown)
FORWARD(handlePointerJumpUp)
FORWARD(HandlePointerKickDown)
FORWARD(HandlePointerKickUp)
FORWARD(ButtonKick)
#undef FORWARD
