// Renders the match screens a player sees into PNGs, without a display:
//   screens [OUT_DIR]   ->  intro.png play.png goal.png golden_goal.png pause.png result.png home.png
//                           exit_screen.png
//                           and skill_N_*.png, one per skill effect, ads_*.png for the adverts
// Each screen is reached by playing the real scenes (the human side on the autopilot) and, where
// waiting for chance would take long, by putting the ball where the moment happens.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdReachability.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdView.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/match/Autopilot.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/PlayerControl.h"
#include "game/shell/BaseButton.h"
#include "game/shell/HomeManager.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/skills/CharacterSkillManager.h"
#include "game/skills/PanelChooseLevel.h"
#include "game/skills/PanelVersusSetup.h"
#include "game/tournament/PanelTournament.h"
#include "game/tournament/TournamentController.h"

namespace {
struct Shooter {
    Runtime& rt;
    engine::SdlRenderer& renderer;
    std::string dir;
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) rt.engine.Tick(1.f / 60);
    }
    // Frames until the network has answered (at most five seconds of real time), for the screens
    // that fill from a server.
    void Settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::Net::Http().Pending() > 0 && std::chrono::steady_clock::now() < end) {
            rt.engine.Tick(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Shot(const std::string& name) {
        std::string path = dir + "/" + name + ".png";
        if (renderer.SaveFrame(path)) std::printf("%s\n", path.c_str());
    }
};

void ScoreInto(bool leftGoal) {
    auto* ball = BallController::s_Instance();
    if (!ball || !ball->rb) return;
    ball->rb->WakeUp();
    ball->rb->SetPosition({leftGoal ? -8.3f : 8.3f, -1.5f});
    ball->rb->SetVelocity({leftGoal ? -8.f : 8.f, 0});
}
HomeManager* Home(Runtime& rt) {
    rt.engine.sceneManager().LoadScene("Home");
    for (int i = 0; i < 3; ++i) rt.engine.Tick(1.f / 60);
    return engine::FindObjectOfType<HomeManager>();
}

// The bracket at each round (the player wins every match 2-1), then knocked out, and the key panel.
void ShootTournament(Shooter& s) {
    auto& prefs = engine::Prefs::Get();
    for (int round = 0; round < 3; ++round) {
        if (auto* home = Home(s.rt)) home->ButtonPlayTournament();
        s.Run(2.5f);
        s.Shot("tournament_round" + std::to_string(round + 1));
        prefs.SetInt(GameConfig::SCORE_PLAYER, 2);
        prefs.SetInt(GameConfig::SCORE_CPU, 1);
        EventDispatcher::Instance().PostEvent(EventID::NextRound);
    }
    TournamentController::CurrentDoneTournament(1);
    if (auto* home = Home(s.rt)) home->ButtonPlayTournament();
    s.Run(2.5f);
    s.Shot("tournament_won");
    TournamentController::CurrentKeyTournament(0);
    if (auto* button = engine::FindObjectOfType<PanelTournament>()->buttonContinue.get())
        static_cast<BaseButton*>(button)->Click();
    s.Run(1.f);
    s.Shot("tournament_keys");

    // Both ends of a tournament, on the match scene: the cup won, and out in the quarter-finals.
    GameConfig::SetGameMode(GameMode::Tournament);
    for (bool won : {true, false}) {
        s.rt.engine.sceneManager().LoadScene("Game");
        s.Run(0.2f);
        TournamentController::CurrentRoundValue(won ? 3 : 1);
        prefs.SetInt(GameConfig::DATA_REWARD_TOURNAMENT_PAID, 0);
        auto* hud = GamePlayUI::s_Instance();
        if (!hud || !hud->panelsGamePlay.panelResultTournament) continue;
        hud->isWin = won;
        if (auto* panel = hud->panelsGamePlay.panelHUD.get()) panel->SetActive(false);
        if (auto* panel = hud->panelsGamePlay.panelIntro.get()) panel->gameObject().SetActive(false);
        hud->panelsGamePlay.panelResultTournament->OpenPanel();
        s.Run(1.3f);
        s.Shot(won ? "tournament_result_won" : "tournament_result_lost");
    }
    GameConfig::SetGameMode(GameMode::OneMatch);
}

// The house adverts: the key panel's banner, its rewarded video card, the pause panel's native advert.
// Every other shot runs with adverts off, so that no card covers the screen it is about.
void ShootAdverts(Shooter& s) {
    HouseAdNetwork::Config config;
    config.loadDelay = 0.5f;
    config.cards = HouseAdNetwork::LoadCards();
    AdNetworks::Install(std::make_unique<HouseAdNetwork>(config), std::make_unique<HouseAdNetwork>(config));
    AdReachability::Override(true);
    TournamentController::CurrentKeyTournament(0);
    TournamentController::CurrentDoneTournament(1);
    if (auto* home = Home(s.rt)) home->ButtonPlayTournament();
    s.Run(2.5f);
    if (auto* screen = engine::FindObjectOfType<PanelTournament>())
        if (auto* button = screen->buttonContinue.get()) static_cast<BaseButton*>(button)->Click();
    s.Run(1.f);
    s.Shot("ads_banner");
    if (auto* ads = AdmobManager::Instance()) ads->ShowRewardAdd();
    s.Run(2.5f);
    s.Shot("ads_rewarded_video");
    if (auto* card = HouseAdView::Current()) card->Close();

    // The native advert of the pause panel, once the match has kicked off.
    GameConfig::SetGameMode(GameMode::OneMatch);
    s.rt.engine.sceneManager().LoadScene("Game");
    s.Run(2.f);
    if (auto* hud = GamePlayUI::s_Instance()) hud->ButtonPause();
    s.Run(1.f);
    s.Shot("ads_native");
    // Resumed, as the player would: a match left paused keeps game time stopped in the next one.
    if (auto* hud = GamePlayUI::s_Instance()) hud->ButtonResume();
    HouseAdNetwork::ResetAll();
    AdReachability::Override(false);
    AdNetworks::Reset();
    // The match interstitial loaded above would otherwise show over the next result and stay up.
    if (auto* ads = AdmobManager1::Instance()) {
        ads->interstitial.reset();
        ads->fullShow = false;
    }
}

// Two players: the set-up panel with a few items owned, then their match with each side's look
// and skill row, both sides moving and each firing a skill.
void ShootVersus(Shooter& s) {
    HomeManager* home = Home(s.rt);
    auto* data = DataCommon::s_Instance();
    if (!home || !data) return;
    auto own = [](auto* catalogue, int count) {
        for (int i = 0; catalogue && i < count && i < catalogue->Length(); ++i)
            catalogue->GetData(i)->SetIsUnlocked(true);
    };
    own(data->GetSkinByType<HeadSkinManager>(), 5);
    own(data->GetSkinByType<ShoeSkinManager>(), 4);
    own(data->GetSkinByType<SkillManager>(), 8);
    auto* level = static_cast<PanelChooseLevel*>(home->panelChooseLevel.get());
    auto* setup = static_cast<PanelVersusSetup*>(home->panelVersusSetup.get());
    if (!level || !setup) return;
    level->OpenPanel();
    s.Run(0.5f);
    level->ButtonVersus();
    s.Run(0.5f);
    setup->CycleHead(PanelVersusSetup::RIGHT, 1);
    setup->CycleHead(PanelVersusSetup::RIGHT, 1);
    setup->CycleShoe(PanelVersusSetup::RIGHT, 1);
    setup->CycleShoe(PanelVersusSetup::LEFT, -1);
    setup->ToggleSkill(PanelVersusSetup::LEFT, 6);
    setup->ToggleSkill(PanelVersusSetup::RIGHT, 5);
    setup->ToggleSkill(PanelVersusSetup::RIGHT, 3);
    s.Run(0.3f);
    s.Shot("versus_setup");
    setup->ButtonPlay();
    s.Run(0.3f);
    if (auto* card = HouseAdView::Current()) card->Close();  // the match's interstitial
    s.Run(0.9f);
    s.Shot("versus_intro");
    s.Run(1.5f);
    using engine::Key;
    for (Key k : {Key::Right2, Key::Left}) engine::Input::KeyEvent(k, true, engine::InputDevice::Keyboard);
    s.Run(0.6f);
    for (Key k : {Key::Skill1_2, Key::VersusSkill2})
        engine::Input::KeyEvent(k, true, engine::InputDevice::Keyboard);
    s.Run(0.05f);
    for (Key k : {Key::Skill1_2, Key::VersusSkill2})
        engine::Input::KeyEvent(k, false, engine::InputDevice::Keyboard);
    s.Run(0.7f);
    s.Shot("versus_play");
    for (Key k : {Key::Right2, Key::Left}) engine::Input::KeyEvent(k, false, engine::InputDevice::Keyboard);
    GameConfig::SetGameMode(GameMode::OneMatch);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Log::SetEcho(false, true);
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    GameConfig::SetGameMode(GameMode::OneMatch);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1280, 720);
    if (!renderer) return 1;
    engine::Random::Seed(5);
    AdReachability::Override(false);
    int code = 0;
    {
        Runtime rt;
        engine::RenderSystem render;
        render.Install(rt.engine, *renderer);
        render.AddOverlay([&rt](engine::IRenderer& r) { rt.ui.Draw(r); });
        Shooter s{rt, *renderer, dir};

        rt.engine.sceneManager().LoadScene("Home");
        s.Run(1.0f);
        s.Settle();
        s.Shot("home");
        if (auto* home = engine::FindObjectOfType<HomeManager>())
            if (auto* panel = home->panelSetting.get()) {
                panel->OpenPanel();
                s.Run(0.5f);
                s.Shot("settings");
                panel->ClosePanel();
                s.Run(0.5f);
            }
        // The exit screen with its grid (filled when PITCHSIDE_BACKEND names a running backend).
        if (auto* home = engine::FindObjectOfType<HomeManager>(); home && home->splaceExit) {
            home->splaceExit->SetActive(true);
            s.Run(0.2f);
            s.Settle();
            s.Run(0.2f);
            s.Shot("exit_screen");
            home->HandleBackKey();
        }
        ShootTournament(s);
        ShootAdverts(s);

        rt.engine.sceneManager().LoadScene("Game");
        s.Run(0.5f);
        s.Shot("intro");
        Runtime::EnableAutopilot();
        s.Run(4.0f);
        s.Shot("play");
        // The same match on a touch screen: the controls come back with the first touch.
        engine::Input::SetTouchAvailable(true);
        engine::Input::PointerEvent(1, {5, 5}, true, false);
        s.Run(0.1f);
        engine::Input::PointerEvent(1, {5, 5}, false, true);
        s.Run(0.1f);
        s.Shot("play_touch");
        engine::Input::KeyEvent(engine::Key::Down, true, engine::InputDevice::Keyboard);
        s.Run(0.1f);
        engine::Input::KeyEvent(engine::Key::Down, false, engine::InputDevice::Keyboard);
        auto* gc = GameController::s_Instance();
        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Right);
        s.Run(0.7f);
        s.Shot("goal");
        s.Run(4.0f);  // the kick-off sequence

        // Level scores at full time: the golden goal.
        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Left);
        s.Run(4.5f);
        if (gc) gc->SetTimeLeft(0.05f);
        s.Run(0.45f);
        s.Shot("golden_goal");

        if (gc) gc->Pause();
        s.Run(0.5f);
        s.Shot("pause");
        if (gc) gc->ButtonResume();
        s.Run(0.4f);

        ScoreInto(gc && gc->playerField == EnumsManager::FieldPlay::Right);
        s.Run(6.f);
        s.Shot("result");
        if (!gc || gc->gameState != GameState::Finish) {
            std::fprintf(stderr, "the match did not finish as scripted\n");
            code = 2;
        }
        // Each skill in a fresh match, with three skill buttons on show and their key hints.
        engine::Prefs::Get().SetString(GameConfig::DATA_SKILL_CHOOSED, R"({"listSkillChoosed":[0,6,5]})");
        engine::Input::NoteKeyboardUsed();
        struct SkillShot {
            const char* name;
            TypeSkill skill;
            bool byHuman;
            float wait;
        };
        const SkillShot shots[] = {
            {"skill_0_shot_armed", TypeSkill::SkillShoot, true, 0.6f},
            {"skill_1_extra_time", TypeSkill::SkillExtraTime, true, 0.5f},
            {"skill_2_miniature", TypeSkill::SkillMiniatureOpps, false, 1.2f},
            {"skill_3_giant", TypeSkill::SkillGiantPlayer, true, 1.2f},
            {"skill_4_freeze_ball", TypeSkill::SkillFreezeBall, true, 0.6f},
            {"skill_5_freeze_opponent", TypeSkill::SkillFreezeOpps, true, 0.6f},
            {"skill_6_goal_large", TypeSkill::SkillGoalLarge, true, 1.2f},
            {"skill_7_goal_small", TypeSkill::SkillGoalSmall, true, 1.2f},
        };
        for (const SkillShot& shot : shots) {
            rt.engine.sceneManager().LoadScene("Game");
            s.Run(1.6f);
            auto* skills = CharacterSkillManager::s_Instance();
            if (!skills) continue;
            skills->UseSkill(shot.skill, shot.byHuman);
            if (shot.skill == TypeSkill::SkillShoot) {
                // Press the button too, so its shadow shows, then let the shot go off the head.
                if (auto* ui = GamePlayUI::s_Instance(); ui && !ui->groupButtonSkills.empty())
                    if (auto* b = ui->groupButtonSkills[0].get()) b->StartTask(b->CountDown());
                s.Run(shot.wait);
                s.Shot(shot.name);
                auto* me = skills->player.get();
                auto* ball = BallController::s_Instance();
                if (me && ball && ball->rb) {
                    ball->rb->WakeUp();
                    ball->rb->SetPosition(me->transform().position().xy() + engine::Vec2{0, 1.9f});
                    ball->rb->SetVelocity({0, -3});
                }
                s.Run(0.35f);
                s.Shot("skill_0_shot_fired");
                continue;
            }
            s.Run(shot.wait);
            s.Shot(shot.name);
        }
        ShootVersus(s);
        rt.engine.sceneManager().UnloadAll();
    }
    renderer.reset();
    SDL_Quit();
    return code;
}
