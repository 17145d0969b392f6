/*
 * Runs the main menu: button clicks, dispatched events and the Escape key lead to panels being
 * opened or closed. OnStart registers two event listeners, starts the music and attaches the
 * buttons through Bind; OnDestroy takes the listeners off again. First-time marks are kept in
 * Prefs, while the chosen CPU level goes to TournamentController. Panel references may be empty,
 * in which case the request to open one does nothing.
 */
#include "game/shell/HomeManager.h"

#include "engine/input/ScreenOrientation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/collection/PanelChooseCharacter.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"
#include "game/tournament/PanelTournament.h"
#include "game/tournament/TournamentController.h"

namespace {

// Written once with the value 1; the code here tests only whether the key exists.
constexpr const char* FIRST_TIME_ENTER_GAME = "FirstTimeEnterGame";
// Here too the presence of the key counts, not its value.
constexpr const char* FIRST_CHOOSE_CHARACTER = "FirstChooseCharacter";

bool IsOpen(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

template <class T>
bool IsOpen(const engine::Ref<T>& panel) {
    // A reference to a GameObject is tested directly, while a reference to a component is tested
    // through the object it sits on.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return IsOpen(panel.get());
    else
        return panel && IsOpen(&panel->gameObject());
}

void Open(const engine::Ref<UIController>& panel) {
    if (auto* p = panel.get()) p->OpenPanel();
}

void SetScreenOrientationLandscapeLeft() {
    engine::ScreenOrientation::Request(engine::Orientation::LandscapeLeft);
}

// Prefers the graphic the button itself targets and falls back to one on the same object; the
// result may be null, so callers check it.
engine::Graphic* LevelGraphic(engine::Button& button) {
    if (auto* g = button.targetGraphic.get()) return g;
    return button.GetComponent<engine::Graphic>();
}

}  // namespace

void HomeManager::OnStart() {
    auto& events = EventDispatcher::Instance();
    events.RegisterListener(EventID::ChooseLevel, {this, &HomeManager::ButtonChooseLevel});
    events.RegisterListener(EventID::InMainMenu, {this, &HomeManager::OpenPanel});
    // Tells OnDestroy that there are listeners to remove; a menu destroyed before it started has
    // none.
    m_Listening = true;

    if (auto* sm = SoundManager::s_Instance()) {
        // The saved music state, 0 or 1, serves directly as the volume; with nothing saved the
        // music plays at 1.
        sm->SetMusicVolume(engine::Prefs::Get().GetInt(GameConfig::DATA_STATE_MUSIC, 1));
        sm->PlaySound(SoundType::BG, true);
    } else {
        engine::Log::Warning("HomeManager: no SoundManager, the menu stays silent");
    }

    Bind(btnPlayOneMatch, &HomeManager::ButtonPlayOneMatch);
    Bind(btnPlayTournament, &HomeManager::ButtonPlayTournament);
    Bind(btnSetting, &HomeManager::ButtonSetting);
    Bind(btnShop, &HomeManager::ButtonShop);
    // The OK button belongs to PanelChooseCharacter and not to the UIController reference held
    // here, hence the cast. A panel of another type leaves it unbound.
    if (auto* character = dynamic_cast<PanelChooseCharacter*>(panelChooseCharacter.get()))
        Bind(character->btnOK, &HomeManager::ButtonChooseCharacter);

    CheckAndSaveFirstTimeEnterGame();
}

void HomeManager::Bind(const engine::Ref<engine::Button>& button, void (HomeManager::*handler)()) {
    engine::Button* b = button.get();
    // A button missing from the scene is simply not bound; the others still work.
    if (!b) return;
    // A weak handle: a button kept by another scene object must not call a destroyed menu.
    engine::Ref<HomeManager> self(this);
    b->onClick.AddListener([self, handler] {
        if (HomeManager* home = self.get()) (home->*handler)();
    });
}

void HomeManager::OnDestroy() {
    // HasInstance is asked first, so that teardown does not call Instance() when there is no
    // dispatcher.
    if (!m_Listening || !EventDispatcher::HasInstance()) return;
    auto& events = EventDispatcher::Instance();
    // Removal names the same object and method pairs that OnStart registered; the two lists have
    // to be kept in step.
    events.RemoveListener(EventID::ChooseLevel, {this, &HomeManager::ButtonChooseLevel});
    events.RemoveListener(EventID::InMainMenu, {this, &HomeManager::OpenPanel});
}

void HomeManager::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) HandleBackKey();
}

void HomeManager::CheckAndSaveFirstTimeEnterGame() {
    auto& prefs = engine::Prefs::Get();
    if (!prefs.HasKey(FIRST_TIME_ENTER_GAME)) prefs.SetInt(FIRST_TIME_ENTER_GAME, 1);
}

void HomeManager::ButtonPlayOneMatch() {
    // A player who still has the first character and never confirmed a choice picks one first.
    if (GameConfig::GetDataElementSelected(ElementType::Character) != 0 ||
        engine::Prefs::Get().HasKey(FIRST_CHOOSE_CHARACTER))
        Open(panelChooseLevel);
    else
        Open(panelChooseCharacter);
}

// Confirms the character choice. The saved key makes later calls of ButtonPlayOneMatch go straight
// to the level panel, even when the player kept character 0.
void HomeManager::ButtonChooseCharacter() {
    Open(panelChooseLevel);
    if (auto* p = panelChooseCharacter.get()) p->gameObject().SetActive(false);
    engine::Prefs::Get().SetInt(FIRST_CHOOSE_CHARACTER, 1);
}

void HomeManager::ButtonPlayTournament() {
    // The tournament data is loaded before its panel opens. Without a controller only a warning is
    // logged and the panel opens all the same.
    if (auto* tournament = TournamentController::Instance())
        tournament->LoadDataTournament();
    else
        engine::Log::Warning("HomeManager: no TournamentController in the scene");
    Open(panelTournament);
}

void HomeManager::ButtonSetting() {
    Open(panelSetting);
}

void HomeManager::ButtonShop() {
    Open(panelShop);
}

void HomeManager::OpenPanel(const std::any& param) {
    // A parameter that holds no PanelID comes back as -1 and ends in the default branch, so
    // nothing opens.
    switch (EventDispatcher::Unbox<PanelID>(param, static_cast<PanelID>(-1))) {
        case PanelID::Shop:
            Open(panelShop);
            break;
        case PanelID::Tournament:
            ButtonPlayTournament();
            break;
        default:
            break;
    }
}

// Dims all the level buttons first and then brightens the chosen one, so that no earlier choice
// stays lit. Called without a value it only dims: no sound is played and the CPU level stays as it
// was.
void HomeManager::ButtonChooseLevel(const std::any& param) {
    for (auto& ref : btnsLevel)
        if (auto* b = ref.get())
            if (auto* g = LevelGraphic(*b)) g->color = LEVEL_DIMMED;
    if (!param.has_value()) return;

    int band = EventDispatcher::Unbox<int>(param, 0);
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
    // Anything above 2 counts as 2: a band of 5 lights button 2, if there is one, and sets the CPU
    // data for 2.
    if (band > 2) band = 2;
    if (band >= 0 && band < static_cast<int>(btnsLevel.size()))
        if (auto* b = btnsLevel[band].get())
            if (auto* g = LevelGraphic(*b)) g->color = LEVEL_CHOSEN;
    TournamentController::SetLevelCPUData(band);
}

// Null means that there is no tournament screen or that none of its sub-panels is open;
// HandleBackKey then closes the tournament panel itself.
UIController* HomeManager::ActiveTournamentSubPanel() const {
    auto* screen = engine::FindObjectOfType<PanelTournament>();
    return screen ? screen->ActiveSubPanel() : nullptr;
}

void HomeManager::HandleBackKey() {
    // Only the first open panel closes, in this order.
    if (IsOpen(panelSetting)) {
        panelSetting->ClosePanel();
    } else if (IsOpen(panelVersusSetup)) {
        panelVersusSetup->ClosePanel();
    } else if (IsOpen(panelChooseLevel)) {
        panelChooseLevel->ClosePanel();
    } else if (IsOpen(panelChooseCharacter)) {
        panelChooseCharacter->ClosePanel();
    } else if (IsOpen(panelTournament)) {
        if (UIController* sub = ActiveTournamentSubPanel())
            sub->ClosePanel();
        else
            panelTournament->ClosePanel();
    } else if (IsOpen(panelShop)) {
        panelShop->ClosePanel();
    }

    // Then, whatever closed: leave the exit screen, or ask whether to quit.
    if (IsOpen(splaceExit)) {
        splaceExit->SetActive(false);
        SetScreenOrientationLandscapeLeft();
    } else if (auto* exit = panelExit.get()) {
        exit->SetActive(true);
    }
}

void HomeManager::QuitGame() {
    // Only raises a flag for the engine, so the rest of the current call still runs.
    engine::Engine::Get().quitRequested = true;
}
