#pragma once
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/shell/UIController.h"

// The "Home" scene's controller: menu music, the four main buttons, the first-time character
// choice, panel requests from the match scene, the level buttons and the back key.
class HomeManager : public engine::Component {
  public:
    engine::Ref<UIController> panelHome;
    engine::Ref<UIController> panelSetting;
    engine::Ref<UIController> panelChooseLevel;
    // Opened from the level panel's VERSUS, over it.
    engine::Ref<UIController> panelVersusSetup;
    engine::Ref<UIController> panelChooseCharacter;
    engine::Ref<UIController> panelTournament;
    engine::Ref<UIController> panelShop;
    engine::Ref<engine::GameObject> panelExit;
    engine::Ref<engine::GameObject> splaceExit;
    engine::Ref<engine::Button> btnPlayOneMatch;
    engine::Ref<engine::Button> btnPlayTournament;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnShop;
    std::vector<engine::Ref<engine::Button>> btnsLevel;

    static constexpr engine::Color LEVEL_DIMMED{1, 1, 1, 150.f / 255.f};
    static constexpr engine::Color LEVEL_CHOSEN{1, 1, 1, 1};

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ButtonPlayOneMatch();
    void ButtonPlayTournament();
    void ButtonSetting();
    void ButtonShop();
    void ButtonChooseCharacter();
    void OpenPanel(const std::any& param = {});
    void ButtonChooseLevel(const std::any& param = {});
    void CheckAndSaveFirstTimeEnterGame();
    void QuitGame();

    // What the back key (Escape) does: close the topmost panel, then toggle the exit screens.
    void HandleBackKey();

  private:
    void Bind(const engine::Ref<engine::Button>& button, void (HomeManager::*handler)());
    // The open sub-panel of the tournament screen (skill choice, then more keys), which closes
    // before the screen itself.
    UIController* ActiveTournamentSubPanel() const;

    bool m_Listening = false;
};
