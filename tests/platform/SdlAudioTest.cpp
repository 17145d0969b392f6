#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace engine;

namespace {

AudioClip Beep(const char* name, float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
    // A peak of 8000 fits a 16-bit sample, and 0.1 radians a sample at 22050 Hz is a tone of about
    // 351 Hz.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.1));
    return AudioClip::FromSamples(name, 22050, 1, std::move(s));
}

// Runs the backend's frame update for a stretch of real time, so the mixer can play on.
void RunFor(IAudioBackend& audio, int ms) {
    // The mixer plays on by the clock, so the wait is real; 400 ms makes 40 rounds, each telling
    // Update about the same 10 ms it slept.
    for (int t = 0; t < ms; t += 10) {
        SDL_Delay(10);
        audio.Update(0.01f);
    }
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card here; keep any driver the caller chose
        Log::SetEcho(false, true);
        Log::Clear();
    }
};

TEST_F(SdlAudioTest, OpensUnderTheDummyDriverAndPlaysClips) {
    SdlAudio::Options options;
    // Voices take mixer channels 0 to 2, which puts the music on channel 3 in the checks below.
    options.maxVoices = 3;
    SdlAudio audio(options);
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    auto music = audio.CreateChannel();
    AudioClip whistle = Audio::LoadClip("sounds/whistle_start.wav");
    ASSERT_FALSE(whistle.IsEmpty());
    music->Play(whistle, true);
    EXPECT_EQ(audio.MixerChannelCount(), 4);  // three voices and one music channel
    EXPECT_EQ(Mix_Playing(3), 1);
    music->SetVolume(0);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(3, -1), 0);
    EXPECT_TRUE(music->IsPlaying());

    music->Pause();
    EXPECT_EQ(Mix_Paused(3), 1);
    music->Resume();
    EXPECT_EQ(Mix_Paused(3), 0);
    music->Stop();
    EXPECT_EQ(Mix_Playing(3), 0);

    // One-shots overlap on their own mixer channels and the oldest is cut when all are busy.
    AudioClip hit = Beep("hit", 2.f);
    // Four sounds for three voices; at two seconds each, none ends by itself before the counts are
    // read.
    for (int i = 0; i < 4; ++i) audio.PlayOneShot(hit, 0.5f);
    ASSERT_EQ(audio.Effects().voices().size(), 3u);
    EXPECT_EQ(Mix_Playing(-1), 3);
    // Half of SDL_mixer's full volume of 128.
    EXPECT_EQ(Mix_Volume(audio.Effects().voices()[0].slot, -1), 64);
    audio.SetEffectsMuted(true);
    for (const auto& v : audio.Effects().voices()) EXPECT_EQ(Mix_Volume(v.slot, -1), 0);
    audio.Effects().Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, FinishedSoundsEndAndChannelsOutliveTheBackend) {
    auto audio = std::make_unique<SdlAudio>();
    ASSERT_TRUE(audio->isOpen());
    AudioClip shortBeep = Beep("short", 0.05f);
    auto music = audio->CreateChannel();
    music->Play(shortBeep, false);
    audio->PlayOneShot(shortBeep);
    RunFor(*audio, 400);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(audio->Effects().voices().empty());

    music->Play(Beep("long", 5.f), true);
    audio.reset();  // the device closes under a channel that is still held
    music->Pause();
    music->Resume();
    // With the mixer gone the channel still keeps its own playing state.
    music->Play(shortBeep, true);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SdlAudioTest, ADeviceThatCannotOpenFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text getenv pointed to.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto audio = SdlAudio::Open();
    // Put back before the first assertion, so a failure can't leave later tests with the bad
    // driver.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->Name(), "silent");
    EXPECT_TRUE(Log::Contains("audio device unavailable", LogLevel::Warning));
    audio->PlayOneShot(Beep("x", 0.1f));
    EXPECT_EQ(static_cast<SilentAudio&>(*audio).oneShots().size(), 1u);
}

}  // namespace
