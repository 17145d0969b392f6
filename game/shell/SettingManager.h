#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

// The settings panel: effects and music on or off, kept in the preference store and applied as
// channel volumes of 1 or 0.
class SettingManager : public UIController {
  public:
    Music music;
    Sounds sounds;
    engine::Ref<engine::Image> soundIconImage;
    engine::Ref<engine::Image> musicIconImage;

    void OnStart() override;

    void ClosePanel() override;
    void OpenPanel() override;

    void ToggleSound();
    void ToggleMusic();
    void LoadAudioSettings();
    void SaveSettings();
};
