/*
 * Checks the settings panel: its switches for effects, music and full screen, and the key lists it
 * prints. AddSettings wires a panel with buttons and icons and opens it. A test then presses a
 * button or calls a toggle, and compares the icon, the stored preference and the volume of the
 * audio channels. Preferences must be written before AddSettings is called, because the panel
 * reads them when it starts. The full-screen test swaps in a fake window and removes it again
 * before it ends.
 */
#include "ShellFixture.h"
#include "engine/core/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/SettingManager.h"

namespace {

// The tests tell the state of a switch by comparing these paths with the path of the sprite its
// icon shows.
const char* SOUND_ON = "art/ui/icon_sound_on.svg";
const char* SOUND_OFF = "art/ui/icon_sound_off.svg";
const char* MUSIC_ON = "art/ui/icon_music_on.svg";
const char* MUSIC_OFF = "art/ui/icon_music_off.svg";
const char* FULL_ON = "art/ui/icon_fullscreen_on.svg";
const char* FULL_OFF = "art/ui/icon_fullscreen_off.svg";

// A window that only remembers whether it is full screen.
class FakeWindow : public engine::IWindow {
  public:
    // Public, so a test can change the state without the panel being told, as a key press handled
    // elsewhere would.
    bool full = false;
    bool IsFullscreen() const override { return full; }
    void SetFullscreen(bool f) override { full = f; }
};

class SettingManagerTest : public ShellTest {
  protected:
    // The base has to run first, because it creates the scene in which the sound manager is
    // placed.
    void SetUp() override {
        ShellTest::SetUp();
        sound = AddSoundManager();
    }

    // The panel as the home scene wires it; it starts when first shown.
    SettingManager* AddSettings() {
        auto* panel = AddPanel<SettingManager>("Settings", false, false);
        // Builds one switch: a button with an icon below it, and the on and off sprites in the
        // record. The parameters are generic because the three records are of different types. The
        // image is returned, not stored, since its field has another name in each record.
        auto widgets = [&](const char* name, const char* on, const char* off, auto& record, auto& button) {
            engine::GameObject* go = engine::CreateUiObject(panel->gameObject(), name);
            button = go->AddComponent<engine::Button>();
            engine::GameObject* iconGo = engine::CreateUiObject(*go, "Icon");
            // A deliberately wrong size, so a test can see that the panel resizes the icon to its
            // sprite, 128 by 128.
            iconGo->GetComponent<engine::RectTransform>()->sizeDelta = {10, 10};
            record.onIcon = engine::MakeSprite(on);
            record.offIcon = engine::MakeSprite(off);
            return iconGo->AddComponent<engine::Image>();
        };
        panel->sounds.soundIcon =
            widgets("Sound", SOUND_ON, SOUND_OFF, panel->sounds, panel->sounds.soundsButton);
        panel->music.musicIcon =
            widgets("Music", MUSIC_ON, MUSIC_OFF, panel->music, panel->music.musicButton);
        panel->fullScreen.fullScreenIcon =
            widgets("FullScreen", FULL_ON, FULL_OFF, panel->fullScreen, panel->fullScreen.fullScreenButton);
        for (auto* text : {&panel->keysText, &panel->padKeysText})
            *text = engine::CreateUiObject(panel->gameObject(), "Keys")->AddComponent<engine::Text>();
        panel->OpenPanel();
        // The panel starts during this frame; until then its icons are not yet set.
        Frames(1);
        return panel;
    }
    // Gives an empty string for a missing image as well as for an image without a sprite, so an
    // icon that was not set can be compared like the others.
    static std::string Icon(const engine::Ref<engine::Image>& image) {
        return image && image->sprite ? image->sprite->path : "";
    }
    engine::IPreferenceStore& prefs() { return engine::Prefs::Get(); }

    SoundManager* sound = nullptr;
};

TEST_F(SettingManagerTest, FreshInstallIsAllOnWithBothOnIconsAtTheirOwnSize) {
    auto* panel = AddSettings();
    // With no stored keys both switches count as on.
    EXPECT_EQ(sound->sfxSource->volume(), 1.f);
    EXPECT_EQ(sound->musicMainSource->volume(), 1.f);
    EXPECT_EQ(Icon(panel->soundIconImage), SOUND_ON);
    EXPECT_EQ(Icon(panel->musicIconImage), MUSIC_ON);
    EXPECT_EQ(panel->soundIconImage->GetComponent<engine::RectTransform>()->sizeDelta,
              engine::Vec2(128, 128));
    EXPECT_FALSE(prefs().HasKey("StateSound"));  // nothing written until a switch is pressed
}

TEST_F(SettingManagerTest, StoredSwitchesShowAtStart) {
    prefs().SetInt("StateSound", 0);
    prefs().SetInt("StateMusic", 1);
    auto* panel = AddSettings();
    // The stored value also reaches GameConfig, which is shared outside the panel.
    EXPECT_EQ(GameConfig::sounds, 0);
    EXPECT_EQ(Icon(panel->soundIconImage), SOUND_OFF);
    EXPECT_EQ(Icon(panel->musicIconImage), MUSIC_ON);
}

TEST_F(SettingManagerTest, EffectsOffIsHeardThenSilencesLaterTapsAndBackOnIsNot) {
    auto* panel = AddSettings();
    // The tap is played before the volume drops. A gain of 1 shows that order, while the channel
    // itself already reads 0.
    panel->sounds.soundsButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(LastTapGain(), 1.f);  // the tap of switching off still sounds
    EXPECT_EQ(Icon(panel->soundIconImage), SOUND_OFF);
    EXPECT_EQ(sound->sfxSource->volume(), 0.f);
    // The default of -1 is neither on nor off, so a key that was not written cannot pass for a
    // stored 0.
    EXPECT_EQ(prefs().GetInt("StateSound", -1), 0);
    // Pressing one switch writes both: the music key did not exist before and now holds 1.
    EXPECT_EQ(prefs().GetInt("StateMusic", -1), 1);

    sound->PlayOnShoot(SoundType::MenuTap);
    // The tap is still recorded, only with gain 0. With no tap on record LastTapGain would return
    // -1.
    EXPECT_FLOAT_EQ(LastTapGain(), 0.f);

    panel->ToggleSound();
    EXPECT_FLOAT_EQ(LastTapGain(), 0.f);  // played before the volume came back
    EXPECT_EQ(sound->sfxSource->volume(), 1.f);
    EXPECT_EQ(Icon(panel->soundIconImage), SOUND_ON);
    EXPECT_EQ(prefs().GetInt("StateSound", -1), 1);
}

TEST_F(SettingManagerTest, MusicOffKeepsTheTunePlayingSilentlyAndOnResumesItWhereItIs) {
    auto* panel = AddSettings();
    sound->PlaySound(SoundType::BG);
    Seconds(1);
    panel->music.musicButton->onClick.Invoke();
    EXPECT_EQ(Icon(panel->musicIconImage), MUSIC_OFF);
    EXPECT_EQ(prefs().GetInt("StateMusic", -1), 0);
    EXPECT_EQ(prefs().GetInt("StateSound", -1), 1);
    // Both music channels are silenced, not just the one that is playing.
    for (auto* ch : {sound->musicMainSource.get(), sound->musicGameSource.get()})
        EXPECT_EQ(ch->volume(), 0.f);
    EXPECT_TRUE(sound->musicMainSource->IsPlaying());

    // Moves the audio on by hand while it is muted. The tune lasts 30 s, so it cannot end during
    // the test.
    engine::Audio::Update(1.f);
    float position = sound->musicMainSource->time();
    EXPECT_GT(position, 0.5f);
    panel->ToggleMusic();
    EXPECT_EQ(sound->musicMainSource->volume(), 1.f);
    EXPECT_TRUE(sound->musicMainSource->IsPlaying());
    // No time passes between the two readings, so an equal position rules out a restart from 0.
    EXPECT_FLOAT_EQ(sound->musicMainSource->time(), position);  // no restart
}

TEST_F(SettingManagerTest, AnUnknownStoredValueLeavesTheSwitchAlone) {
    // 7 is neither on nor off: the panel shows no icon, and the toggle changes neither the setting
    // nor the store.
    prefs().SetInt("StateMusic", 7);
    auto* panel = AddSettings();
    EXPECT_EQ(Icon(panel->musicIconImage), "");
    panel->ToggleMusic();
    EXPECT_EQ(GameConfig::music, 7);
    EXPECT_EQ(prefs().GetInt("StateMusic", -1), 7);
}

TEST_F(SettingManagerTest, WorksWithoutButtonsOrASoundManager) {
    engine::Destroy(&sound->gameObject());
    // Destruction is deferred, so a frame has to pass before the sound manager is really gone.
    Frames(1);
    auto* panel = AddPanel<SettingManager>("Bare", false, true);
    Frames(1);
    panel->ToggleSound();
    panel->ToggleMusic();
    // The switches go from their default of on to off and are stored, although there is no icon to
    // change and nothing to mute.
    EXPECT_EQ(prefs().GetInt("StateSound", -1), 0);
    EXPECT_EQ(prefs().GetInt("StateMusic", -1), 0);
}

TEST_F(SettingManagerTest, TheFullScreenSwitchFollowsTheWindowAndThePanelListsTheKeys) {
    // No window (headless): the switch says so and changes nothing.
    auto* panel = AddSettings();
    // With no window installed the switch shows off, and a press leaves only a log message.
    EXPECT_EQ(Icon(panel->fullScreen.fullScreenIcon), FULL_OFF);
    panel->fullScreen.fullScreenButton->onClick.Invoke();
    EXPECT_TRUE(engine::Log::Contains("no window to switch to full screen"));

    // Lives on the stack, so it has to be uninstalled before the test returns, or the engine would
    // keep a pointer to a dead object.
    FakeWindow window;
    engine::Window::Install(&window);
    panel->fullScreen.fullScreenButton->onClick.Invoke();
    EXPECT_TRUE(window.full);
    EXPECT_EQ(Icon(panel->fullScreen.fullScreenIcon), FULL_ON);
    window.full = false;  // F11, with the panel open
    // The panel looks at the window again in each frame it is open, so one frame is enough for the
    // icon to follow.
    Frames(1);
    EXPECT_EQ(Icon(panel->fullScreen.fullScreenIcon), FULL_OFF);
    engine::Window::Install(nullptr);

    // Looks only for one entry in each list, so other keys can be added or reordered without
    // breaking the test.
    EXPECT_NE(panel->keysText->text.find("A kick"), std::string::npos) << panel->keysText->text;
    EXPECT_NE(panel->padKeysText->text.find("X kick"), std::string::npos) << panel->padKeysText->text;
}

}  // namespace
