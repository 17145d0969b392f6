#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/UIController.h"

// The music switch's widgets.
struct Music {
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Image> musicIcon;
    engine::SpriteRef onIcon;
    engine::SpriteRef offIcon;
};

// The sound-effects switch's widgets.
struct Sounds {
    engine::Ref<engine::Button> soundsButton;
    engine::Ref<engine::Image> soundIcon;
    engine::SpriteRef onIcon;
    engine::SpriteRef offIcon;
};

// The full-screen switch's widgets (desktop builds only).
struct FullScreen {
    engine::Ref<engine::Button> fullScreenButton;
    engine::Ref<engine::Image> fullScreenIcon;
    engine::SpriteRef onIcon;
    engine::SpriteRef offIcon;
};

// The settings panel: effects and music on or off, kept in the preference store and applied as
// channel volumes of 1 or 0; on a desktop also the window's full screen and the list of keys.
class SettingManager : public UIController {
  public:
    Music music;
    Sounds sounds;
    FullScreen fullScreen;
    engine::Ref<engine::Text> keysText;     // the keyboard's keys
    engine::Ref<engine::Text> padKeysText;  // the gamepad's
    engine::Ref<engine::Image> soundIconImage;
    engine::Ref<engine::Image> musicIconImage;

    void OnStart() override;
    void OnUpdate() override;

    void ClosePanel() override;
    void OpenPanel() override;

    void ToggleSound();
    void ToggleMusic();
    void ToggleFullScreen();
    // Shows the switch as the window is (F11 changes it behind the panel's back).
    void ShowFullScreenState();
    void ShowKeys();
    void LoadAudioSettings();
    void SaveSettings();

  private:
    bool m_ShownFullScreen = false;
};
