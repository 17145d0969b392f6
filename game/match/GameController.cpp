/*
 * Runs a match from set-up to exit. OnStart picks the sides, announces them, dresses the CPU and
 * builds the stadium; after that OnUpdate feeds frame time to the match state and acts on what it
 * reports. The state decides whether a start, goal, pause or finish is accepted, and sounds and
 * panels follow only when it agrees. The finish takes two frames: the results are filled in when
 * the clock decides the match, and the panel opens on the next unpaused frame.
 */
#include "game/match/GameController.h"

#include "engine/core/Random.h"
#include "engine/input/InputBindings.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdmobManager1.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/StadiumManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"
#include "game/skills/GoalPos.h"

using Field = EnumsManager::FieldPlay;

namespace {
SoundManager* Sounds() {
    return SoundManager::s_Instance();
}
// The crowd loop a match starts with is drawn from these, both included; Crowd5 is never chosen.
constexpr SoundType FIRST_CROWD = SoundType::Crowd1;
constexpr SoundType LAST_CROWD = SoundType::Crowd4;
}  // namespace

void GameController::OnStart() {
    if (auto* ads = AdmobManager1::Instance(); ads && ads->fullShow) ads->ShowAd();
    auto& events = EventDispatcher::Instance();
    events.RegisterListener(EventID::ChangeGameState,
                            EventDispatcher::Callback(this, &GameController::ChangeGameState));

    auto& prefs = engine::Prefs::Get();
    gameModeCurrent = GameConfig::GetGameMode();
    if (auto* sm = Sounds()) sm->SetMusicVolume(prefs.GetInt(GameConfig::DATA_STATE_MUSIC, 0));

    // In versus the first player takes the left, the keyboard's left half (W A S D).
    int side = gameModeCurrent == GameMode::Tournament ? prefs.GetInt(GameConfig::DATA_PLAYER_FIELD)
               : gameModeCurrent == GameMode::Versus   ? 0
                                                       : engine::Random::Range(0, 2);
    engine::InputBindings::SetSecondInUse(gameModeCurrent == GameMode::Versus);
    // Any stored value other than 1 counts as 0, so the cast below yields a valid side and 1 -
    // side is the other one.
    side = side == 1 ? 1 : 0;
    playerField = static_cast<Field>(side);
    cpuField = static_cast<Field>(1 - side);
    // Listeners must have registered before this point, as CpuStandIn does in OnCreate; the sides
    // are posted once per match.
    events.PostEvent(EventID::GetPlayerField, playerField);
    events.PostEvent(EventID::GetCPUField, cpuField);
    // GamePlayUI waits for this flag before it copies names and the CPU's head. The looks are
    // drawn further down in the same call, with no wait between, so they are settled by the time
    // the flag is polled.
    isSetFieldDone = true;

    // Both draws run in versus too. DressVersusSides then replaces the head, shoe and name, but
    // the avatar set by RandomCPUHead stays.
    RandomCPUHead();
    RandomCPUShoe();
    if (gameModeCurrent == GameMode::Versus) DressVersusSides();

    // Range leaves out its upper bound, hence the + 1 that keeps the last crowd in the draw.
    if (auto* sm = Sounds())
        sm->PlaySound(static_cast<SoundType>(engine::Random::Range(static_cast<int>(FIRST_CROWD),
                                                                   static_cast<int>(LAST_CROWD) + 1)),
                      true);

    if (auto* data = DataCommon::s_Instance())
        if (auto* stadiums = data->GetSkinByType<StadiumManager>())
            if (auto* item = stadiums->CurrentData(); item && item->Stadium()) {
                auto prefab = item->Stadium();
                engine::GameObject* built = prefab->Instantiate(stadiumParent.get());
                built->SetActive(true);
            }
    m_State.SetTimeLeft(static_cast<float>(GameConfig::GAME_TIME));
}

void GameController::RandomCPUHead() {
    auto* data = DataCommon::s_Instance();
    auto* heads = data ? data->GetSkinByType<HeadSkinManager>() : nullptr;
    int playerHead = heads ? heads->CurrentIndex() : -1;
    // Draws again until the CPU's head differs from the equipped one, which needs at least two
    // heads to choose from. Without a catalogue the player's index is -1 and the first draw
    // stands.
    do {
        cpuHeadIndex = engine::Random::Range(0, GameConfig::AMOUNT_CHARACTER);
    } while (cpuHeadIndex == playerHead);

    auto stored = engine::json::FromJson<CPUData>(engine::Prefs::Get().GetString(GameConfig::DATA_CPU));
    if (stored) {
        cpuData = *stored;
    } else {
        // The max keeps the range from being empty: with no avatars loaded the id is 0, and the UI
        // then shows no picture for it.
        int avatars = data ? static_cast<int>(data->listAvatar.size()) : 0;
        cpuData.idAvatarCPU = engine::Random::Range(0, std::max(avatars, 1));
    }
    // The name follows the drawn head and replaces the one in a stored record; the record's avatar
    // is kept.
    if (heads)
        if (auto* item = heads->GetData(cpuHeadIndex)) cpuData.nameCPU = item->Name();
}

void GameController::DressVersusSides() {
    // The player is the left side; the other character wears the second player's picks, not a
    // drawn look.
    versusSetup = VersusSetup::Load(false);
    // These replace the -1 that stands for the equipped items, so the left side wears its versus
    // picks.
    playerHeadIndex = versusSetup.left.head;
    playerShoeIndex = versusSetup.left.shoe;
    cpuHeadIndex = versusSetup.right.head;
    cpuShoeIndex = versusSetup.right.shoe;
    auto* data = DataCommon::s_Instance();
    if (auto* heads = data ? data->GetSkinByType<HeadSkinManager>() : nullptr)
        if (auto* item = heads->GetData(cpuHeadIndex)) cpuData.nameCPU = item->Name();
}

void GameController::RandomCPUShoe() {
    auto* data = DataCommon::s_Instance();
    auto* shoes = data ? data->GetSkinByType<ShoeSkinManager>() : nullptr;
    int playerShoe = shoes ? shoes->CurrentIndex() : -1;
    // Same rule as for the head: the CPU does not wear the shoe the player has equipped.
    do {
        cpuShoeIndex = engine::Random::Range(0, GameConfig::AMOUNT_SHOES);
    } while (cpuShoeIndex == playerShoe);
}

// The finish check comes before the clock step: a match decided by this frame's clock finishes
// on the next frame, once its result is on screen.
void GameController::OnUpdate() {
    if (m_State.Phase() == MatchPhase::Decided) {
        // A decided match that is paused waits here, and its clock no longer runs either.
        if (!m_State.Paused()) FinishMatch();
        return;
    }
    RunClock();
}

void GameController::RunClock() {
    // Only the two turning points need a call to the UI. Ordinary ticks need none, because
    // GamePlayUI reads the time left from the match state by itself.
    switch (m_State.TickClock(engine::Time::deltaTime)) {
        case ClockStep::Decided:
            if (auto* ui = GamePlayUI::s_Instance()) ui->FinishMatch();
            break;
        case ClockStep::GoldenGoal:
            if (auto* ui = GamePlayUI::s_Instance()) ui->ShowGoldenGoal();
            break;
        default:
            break;
    }
}

void GameController::FinishMatch() {
    // The state accepts the finish once, so the event, the panel and the whistle cannot repeat.
    if (!m_State.Finish()) return;
    // This controller hears its own event as well; ChangeGameState drops it because it only acts
    // on Start.
    EventDispatcher::Instance().PostEvent(EventID::ChangeGameState, GameState::Finish);
    if (auto* ui = GamePlayUI::s_Instance()) ui->ShowPanelGameOver();
    if (auto* sm = Sounds()) sm->PlayOnShoot(SoundType::GameIsFinshedWistle);
}

void GameController::OnDestroy() {
    // Done before the early return, so the second player's key bindings are released even when the
    // dispatcher is already gone.
    engine::InputBindings::SetSecondInUse(false);
    if (!EventDispatcher::HasInstance()) return;
    auto& events = EventDispatcher::Instance();
    events.RemoveListener(EventID::ChangeGameState,
                          EventDispatcher::Callback(this, &GameController::ChangeGameState));
}

engine::Vec3 GameController::GetPositionGoalOpps(Field field) const {
    // The goal to shoot at lies across the pitch: the right side gets the left goal. An unset goal
    // yields the zero vector.
    const engine::Ref<GoalPos>& goal = field == Field::Right ? goalLeft : goalRight;
    return goal ? goal->GetPosition() : engine::Vec3{};
}

void GameController::ShakeGoal(Field field) {
    // Unlike GetPositionGoalOpps, the side given here names the goal standing on that same side.
    GoalPos* goal = field == Field::Left ? goalLeft.get() : field == Field::Right ? goalRight.get() : nullptr;
    if (goal) engine::Tween::ShakeRotation(goal->transform(), 1.f, 5.f, 10, 90.f, true);
}

bool GameController::ScoreGoal(int side) {
    // A goal the state refuses, for example during the kick-off wait, gets neither sound nor
    // celebration.
    if (!m_State.Goal(side)) return false;
    Goal();
    return true;
}

void GameController::EndKickOff() {
    m_State.EndKickOff();
}

void GameController::AddTime(float seconds) {
    m_State.AddTime(seconds);
}

void GameController::SetTimeLeft(float seconds) {
    m_State.SetTimeLeft(seconds);
}

// The goal's sound and celebration; the goal itself is already counted.
void GameController::Goal() {
    if (auto* sm = Sounds()) sm->PlayOnShoot(SoundType::GoalLanded);
    if (auto* ui = GamePlayUI::s_Instance())
        if (auto* panel = ui->panelsGamePlay.panelEffect.get()) panel->OpenPanel();
}

// The intro announces the start through the event; the finish is our own announcement and
// has already happened by the time it is heard.
void GameController::ChangeGameState(const std::any& param) {
    if (EventDispatcher::Unbox<GameState>(param, m_State.State()) != GameState::Start) return;
    // A repeated start announcement is refused by the state and does not blow the whistle again.
    if (m_State.Start())
        if (auto* sm = Sounds()) sm->PlayOnShoot(SoundType::FX_WhistleStartGame);
}

void GameController::Pause() {
    // The panel opens only when the state really went into pause.
    if (!m_State.Pause()) return;
    if (auto* ui = GamePlayUI::s_Instance())
        if (auto* panel = ui->panelsGamePlay.panelPause.get()) panel->OpenPanel();
}

void GameController::ButtonResume() {
    engine::Time::timeScale = 1;
    if (auto* sm = Sounds()) sm->ResumeMusic();
    m_State.Resume();
    if (auto* ui = GamePlayUI::s_Instance())
        if (auto* panel = ui->panelsGamePlay.panelPause.get()) panel->ClosePanel();
}

void GameController::ButtonPlayAgain() {
    // The time scale is global to the engine, so it is set back before the scene is left and does
    // not carry a stop into the next match.
    engine::Time::timeScale = 1;
    if (auto* loader = LoadSceneManager::s_Instance()) loader->LoadScene(SceneEnum::Game);
}

void GameController::ButtonHome() {
    engine::Time::timeScale = 1;
    if (auto* sm = Sounds()) sm->ResumeMusic();
    if (auto* loader = LoadSceneManager::s_Instance()) loader->LoadScene(SceneEnum::Home);
}

void GameController::ButtonShop() {
    // The request for the shop panel goes along as LoadScene's callback instead of being posted
    // now, while the match scene is still up.
    if (auto* loader = LoadSceneManager::s_Instance())
        loader->LoadScene(SceneEnum::Home,
                          [] { EventDispatcher::Instance().PostEvent(EventID::InMainMenu, PanelID::Shop); });
}
