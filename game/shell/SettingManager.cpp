/*
 * Drives the settings panel with its switches for sound, music and full screen. The audio states
 * live in GameConfig and are saved to Prefs after each toggle, while the full-screen state is read
 * from the window itself. OnStart sets the icon references, attaches the buttons and then shows
 * the current state; each toggle afterwards changes the state, passes it on and refreshes its
 * icon.
 */
#include "game/shell/SettingManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Window.h"
#include "engine/input/Input.h"
#include "engine/render/ImageInfo.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/common/GameConfig.h"
#include "game/common/KeyHints.h"
#include "game/shell/SoundManager.h"

namespace {

void ShowIcon(engine::Image* image, const engine::SpriteRef& icon) {
    if (image) image->sprite = icon;
}

// Sizes the image to its picture's own size.
void SizeToPicture(engine::Image* image) {
    // An image without a picture keeps its present size.
    if (!image || !image->sprite) return;
    engine::Vec2 size = image->sprite->naturalSize;
    // The size stored with the sprite is preferred; only when it is not positive is the picture
    // itself looked up by its path. If that fails too, the image keeps its old size.
    if (size.x <= 0 || size.y <= 0) {
        auto natural = engine::ImageInfo::NaturalSize(engine::Assets::Path(image->sprite->path));
        if (!natural) {
            engine::Log::Warning("SettingManager: no size known for " + image->sprite->path);
            return;
        }
        size = *natural;
    }
    if (auto* rt = image->GetComponent<engine::RectTransform>()) rt->sizeDelta = size;
}

// One switch: 0 -> 1 shows `on`, 1 -> 0 shows `off`; any other stored value is left as it is.
void Flip(int& state, engine::Image* image, const engine::SpriteRef& on, const engine::SpriteRef& off) {
    // The two branches must stay exclusive: as separate tests, a 0 turned into 1 would be turned
    // straight back.
    if (state == 0) {
        state = 1;
        ShowIcon(image, on);
    } else if (state == 1) {
        state = 0;
        ShowIcon(image, off);
    }
}

void Tap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}

}  // namespace

void SettingManager::OnStart() {
    // Has to precede LoadAudioSettings, which draws the saved state through these references.
    soundIconImage = sounds.soundIcon;
    musicIconImage = music.musicIcon;
    // The buttons may outlive the panel: they hold a weak handle to it.
    engine::Ref<SettingManager> self(this);
    if (auto* b = music.musicButton.get())
        b->onClick.AddListener([self] {
            if (auto* s = self.get()) s->ToggleMusic();
        });
    if (auto* b = sounds.soundsButton.get())
        b->onClick.AddListener([self] {
            if (auto* s = self.get()) s->ToggleSound();
        });
    if (auto* b = fullScreen.fullScreenButton.get()) {
        // A phone build hides the switch and attaches no listener to it.
        if (engine::PHONE_BUILD) {
            b->gameObject().SetActive(false);
        } else {
            b->onClick.AddListener([self] {
                if (auto* s = self.get()) s->ToggleFullScreen();
            });
        }
    }
    LoadAudioSettings();
    ShowFullScreenState();
    ShowKeys();
}

void SettingManager::OnUpdate() {
    // Compares the window with the state last shown, so the icon also follows a change that did
    // not come from this panel's button.
    if (engine::Window::IsFullscreen() != m_ShownFullScreen) ShowFullScreenState();
}

void SettingManager::ToggleFullScreen() {
    Tap();
    // The tap is heard even when there is no window to switch; the state and the icon then stay as
    // they were.
    if (!engine::Window::CanToggle()) {
        engine::Log::Info("SettingManager: no window to switch to full screen");
        return;
    }
    engine::Window::SetFullscreen(!engine::Window::IsFullscreen());
    // Reads the state back from the window instead of assuming that the switch took effect.
    ShowFullScreenState();
}

void SettingManager::ShowFullScreenState() {
    m_ShownFullScreen = engine::Window::IsFullscreen();
    ShowIcon(fullScreen.fullScreenIcon.get(), m_ShownFullScreen ? fullScreen.onIcon : fullScreen.offIcon);
}

void SettingManager::ShowKeys() {
    if (auto* t = keysText.get()) t->text = KeyHints::Keyboard();
    if (auto* t = padKeysText.get()) t->text = KeyHints::Gamepad();
    // A phone has neither.
    for (auto* t : {keysText.get(), padKeysText.get()})
        if (t && engine::PHONE_BUILD) t->gameObject().SetActive(false);
}

void SettingManager::LoadAudioSettings() {
    auto& prefs = engine::Prefs::Get();
    // Without a saved key the value already in GameConfig stands; the default of 1 in the call
    // does not replace it.
    if (prefs.HasKey(GameConfig::DATA_STATE_SOUND))
        GameConfig::sounds = prefs.GetInt(GameConfig::DATA_STATE_SOUND, 1);
    if (GameConfig::sounds == 1) ShowIcon(soundIconImage.get(), sounds.onIcon);
    if (GameConfig::sounds == 0) ShowIcon(soundIconImage.get(), sounds.offIcon);
    // Runs after the icon is chosen, because the on and off pictures may differ in size.
    SizeToPicture(soundIconImage.get());

    if (prefs.HasKey(GameConfig::DATA_STATE_MUSIC))
        GameConfig::music = prefs.GetInt(GameConfig::DATA_STATE_MUSIC, 1);
    if (GameConfig::music == 1) ShowIcon(musicIconImage.get(), music.onIcon);
    if (GameConfig::music == 0) ShowIcon(musicIconImage.get(), music.offIcon);
    SizeToPicture(musicIconImage.get());
}

void SettingManager::ToggleSound() {
    Tap();  // at the volume before the change: switching off is still heard
    Flip(GameConfig::sounds, soundIconImage.get(), sounds.onIcon, sounds.offIcon);
    // The state doubles as the volume: 0 is silent and 1 is full.
    if (auto* sm = SoundManager::s_Instance()) sm->SetSoundVolume(GameConfig::sounds);
    SizeToPicture(soundIconImage.get());
    SaveSettings();
}

void SettingManager::ToggleMusic() {
    Tap();
    Flip(GameConfig::music, musicIconImage.get(), music.onIcon, music.offIcon);
    // Passed on after the flip, so that the sound manager gets the new state and not the old one.
    if (auto* sm = SoundManager::s_Instance()) sm->SetMusicVolume(GameConfig::music);
    SizeToPicture(musicIconImage.get());
    SaveSettings();
}

// Writes both states whichever switch was used, so a first toggle of the sound also creates the
// music key with its current value.
void SettingManager::SaveSettings() {
    auto& prefs = engine::Prefs::Get();
    prefs.SetInt(GameConfig::DATA_STATE_SOUND, GameConfig::sounds);
    prefs.SetInt(GameConfig::DATA_STATE_MUSIC, GameConfig::music);
}

void SettingManager::ClosePanel() {
    UIController::ClosePanel();
}

void SettingManager::OpenPanel() {
    UIController::OpenPanel();
}
