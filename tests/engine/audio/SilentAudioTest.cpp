/*
 * Exercises the silent audio backend, which keeps track of what would be heard without needing a
 * sound device. Time moves only when a test calls Update, so the end of a clip, a loop and a pause
 * can be checked exactly. One-shots go into a lasting log and, if they can sound, into a limited
 * pool of voices, while channels play one clip at a time with a position. The second fixture goes
 * through the global Audio module to check the default backend, clip loading and the clip cache.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestProcess.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A mono clip of constant samples: 0.2 s at a rate of 1000 gives 200 of them. The tests depend on
// its length and name, not on how it sounds.
AudioClip Tone(const char* name, float seconds, int rate = 1000) {
    return AudioClip::FromSamples(name, rate, 1,
                                  std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
}

class SilentAudioTest : public ::testing::Test {
  protected:
    // Four is the size of the voice pool, small enough for a test to fill.
    SilentAudio audio{4};
    AudioClip tap = Tone("sounds/tap.wav", 0.2f);
    AudioClip hit = Tone("sounds/hit.wav", 0.5f);
    AudioClip crowd = Tone("sounds/crowd.wav", 2.0f);
    AudioClip menu = Tone("sounds/menu.wav", 3.0f);
};

TEST_F(SilentAudioTest, OneShotsOverlapAreLoggedAndEndWithTheirClip) {
    audio.PlayOneShot(tap);
    audio.Update(0.1f);
    audio.PlayOneShot(hit, 0.5f);
    ASSERT_EQ(audio.Effects().voices().size(), 2u);
    EXPECT_TRUE(audio.Effects().IsPlaying());

    // The hit began 0.1 s after the tap, so at 0.25 s it has played 0.15 s of its 0.5 s.
    audio.Update(0.15f);  // tap (0.2 s) has run out, hit has not
    ASSERT_EQ(audio.Effects().voices().size(), 1u);
    EXPECT_EQ(audio.Effects().voices()[0].clip, hit);
    audio.Update(0.5f);
    EXPECT_TRUE(audio.Effects().voices().empty());

    // The log outlives the voices: both entries remain although nothing is playing.
    ASSERT_EQ(audio.oneShots().size(), 2u);
    EXPECT_EQ(audio.oneShots()[1].clip.path(), "sounds/hit.wav");
    EXPECT_FLOAT_EQ(audio.oneShots()[1].volume, 0.5f);
    EXPECT_EQ(audio.CountOneShots("sounds/tap.wav"), 1);
}

TEST_F(SilentAudioTest, FullVoicesStealTheOldest) {
    for (int i = 0; i < 4; ++i) audio.PlayOneShot(hit);
    // The four voices share one clip, so only the id can show which was dropped. It is copied
    // because the next call changes the list. Voices are kept in starting order, oldest at the
    // front.
    uint64_t oldest = audio.Effects().voices().front().id;
    audio.PlayOneShot(tap);
    const auto& v = audio.Effects().voices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NE(v.front().id, oldest);
    EXPECT_EQ(v.back().clip, tap);
}

// The volume is taken when a one-shot starts: turning effects off lets the tap that did it be
// heard, and the tap of turning them back on stays silent.
TEST_F(SilentAudioTest, EffectsVolumeAppliesFromTheNextOneShot) {
    audio.PlayOneShot(tap);
    audio.SetEffectsVolume(0);
    audio.PlayOneShot(tap);
    audio.SetEffectsVolume(1);
    audio.PlayOneShot(tap);

    ASSERT_EQ(audio.oneShots().size(), 3u);
    EXPECT_TRUE(audio.oneShots()[0].audible());
    EXPECT_FALSE(audio.oneShots()[1].audible());
    EXPECT_TRUE(audio.oneShots()[2].audible());
    EXPECT_FLOAT_EQ(audio.Effects().voices().front().gain, 1.f);  // the first is still at full
    EXPECT_EQ(audio.Effects().voices().size(), 2u);               // the silent one took no voice
}

TEST_F(SilentAudioTest, MuteSilencesAtOnceAndPauseHoldsVoices) {
    audio.PlayOneShot(hit);
    audio.SetEffectsMuted(true);
    // Muting differs from a volume of zero: this tap is logged as inaudible but still takes a
    // voice, which is why two are counted below.
    audio.PlayOneShot(tap);
    EXPECT_FALSE(audio.oneShots().back().audible());
    audio.SetEffectsMuted(false);

    audio.Effects().Pause();
    // Ten seconds is far longer than either clip, so both voices would be gone if the pause did
    // not hold their clocks.
    audio.Update(10.f);  // paused voices do not run out
    EXPECT_EQ(audio.Effects().voices().size(), 2u);
    EXPECT_FALSE(audio.Effects().IsPlaying());
    audio.Effects().Resume();
    audio.Effects().Stop();
    EXPECT_TRUE(audio.Effects().voices().empty());
}

TEST_F(SilentAudioTest, MusicChannelPauseResumeStopKeepPosition) {
    auto music = audio.CreateChannel();
    music->Play(crowd, true);
    audio.Update(0.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->time(), 0.5f);

    music->Pause();
    audio.Update(1.f);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.5f);

    music->Resume();
    // The position goes from 0.5 to 2.5 and wraps by the clip's 2 s, back to 0.5.
    audio.Update(2.f);  // loops round: 2.5 s into a 2 s clip
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-4);

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    EXPECT_EQ(music->clip(), crowd);  // a stopped channel still holds its clip
    music->Resume();                  // resuming a stopped channel does nothing
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SilentAudioTest, VolumeZeroKeepsPlayingAndAnotherClipReplaces) {
    auto music = audio.CreateChannel();
    music->Play(menu, true);
    // A silent channel keeps its clock running, so music turned up again continues where it would
    // have been.
    music->SetVolume(0);
    audio.Update(1.f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->time(), 1.f);
    // Volumes above 1 are limited to 1.
    music->SetVolume(7.f);
    EXPECT_FLOAT_EQ(music->volume(), 1.f);

    // Replacing a clip takes the new loop setting and starts from zero, while the old position was
    // 1 s.
    music->Play(crowd, false);
    EXPECT_EQ(music->clip(), crowd);
    EXPECT_FALSE(music->loop());
    EXPECT_FLOAT_EQ(music->time(), 0.f);
    audio.Update(2.5f);  // a one-time clip stops at its end
    EXPECT_FALSE(music->IsPlaying());

    // A default-constructed clip is none at all and tests false, unlike a missing file's clip,
    // which tests true but is empty.
    music->Play(AudioClip(), true);  // none stops the channel
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->clip());
}

TEST_F(SilentAudioTest, ChannelsAreIndependent) {
    auto main = audio.CreateChannel();
    auto game = audio.CreateChannel();
    main->Play(crowd, true);
    game->Play(menu, false);
    main->Pause();
    EXPECT_TRUE(main->IsPaused());
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(audio.Channels().size(), 2u);
    // The caller owns the channel. The backend only lists those still alive, so releasing one
    // removes it from Channels.
    game.reset();
    EXPECT_EQ(audio.Channels().size(), 1u);
}

// The module as a process starts: the default backend, an empty clip cache.
class AudioModuleTest : public EngineProcessTest {
  protected:
    // Set in the constructor because GoogleTest runs it before SetUp, where a change would have to
    // be made ahead of the base class's own work.
    AudioModuleTest() { process.silentAudio = false; }
};

TEST_F(AudioModuleTest, DefaultBackendIsSilent) {
    EXPECT_EQ(Audio::Get().Name(), "silent");
    EXPECT_NE(dynamic_cast<SilentAudio*>(&Audio::Get()), nullptr);
}

TEST_F(AudioModuleTest, AFolderNamedAsAClipIsAMissingClip) {
    // A path that names a folder, or nothing, must end as an ordinary missing clip and not as a
    // failed read of a directory.
    for (const char* path : {"sounds", "", "sounds/"}) {
        AudioClip clip = Audio::LoadClip(path);
        EXPECT_TRUE(clip.IsEmpty()) << path;
        EXPECT_TRUE(Log::Contains(std::string("audio clip not found: ") + path)) << path;
    }
}

TEST_F(AudioModuleTest, MissingClipLogsOncePlaysAsSilenceAndKeepsState) {
    AudioClip a = Audio::LoadClip("sounds/does_not_exist.wav");
    // The second load is answered from the cache, which holds missing clips too. That is why the
    // two compare equal and only one warning is logged.
    AudioClip b = Audio::LoadClip("sounds/does_not_exist.wav");
    EXPECT_TRUE(a);  // a clip, not none: the caller plays it like any other
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a, b);
    int warnings = 0;
    for (const auto& e : Log::Entries())
        if (e.text.find("does_not_exist.wav") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);

    // The unchecked cast relies on the default backend being SilentAudio, which
    // DefaultBackendIsSilent verifies.
    auto& silent = static_cast<SilentAudio&>(Audio::Get());
    silent.PlayOneShot(a);
    EXPECT_EQ(silent.CountOneShots("sounds/does_not_exist.wav"), 1);
    // An empty clip has nothing to sound, so it is logged as a one-shot but takes no voice.
    EXPECT_TRUE(silent.Effects().voices().empty());
    auto music = silent.CreateChannel();
    music->Play(a, true);
    silent.Update(1.f);
    EXPECT_TRUE(music->IsPlaying());  // a looping silence keeps going
}

TEST_F(AudioModuleTest, LoadsAWavFromTheAssetsAndCachesIt) {
    AudioClip whistle = Audio::LoadClip("sounds/whistle_start.wav");
    ASSERT_FALSE(whistle.IsEmpty());
    EXPECT_GT(whistle.length(), 0.2f);
    // Equality with a second load shows that the decoded clip is shared through the cache.
    EXPECT_EQ(whistle, Audio::LoadClip("sounds/whistle_start.wav"));
}

}  // namespace
