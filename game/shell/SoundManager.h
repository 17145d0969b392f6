#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/common/Enums.h"
#include "game/common/PersistentSingleton.h"

// One record of the sound table (scene data): a clip for a sound type.
struct Sound {
    SoundType type = SoundType::BG;
    engine::AudioClip clip;
};

// All of the game's sound: one effects channel and two looping music channels, addressed by
// sound type. Lives for the whole run.
class SoundManager : public PersistentSingleton<SoundManager> {
  public:
    static constexpr int kTableSize = static_cast<int>(SoundType::Limit);

    std::array<engine::AudioClip, kTableSize> soundList{};
    std::vector<Sound> clips;
    engine::EffectsChannel* sfxSource = nullptr;
    std::shared_ptr<engine::AudioChannel> musicMainSource;
    std::shared_ptr<engine::AudioChannel> musicGameSource;

    void OnCreate() override;
    void OnDestroy() override;

    void Init();
    engine::AudioClip GetSoundByType(SoundType type);
    void PlayOnShoot(SoundType type);
    void PlayOnShoot(const engine::AudioClip& clip);
    void PlayOnShootRandom(SoundType type1, SoundType type2);
    void PlaySound(SoundType type, bool isLoop = true);
    void PlaySoundMap(SoundType type, bool isLoop = false);
    void SetSoundVolume(int value);
    void SetMusicVolume(int value);
    void PauseSound();
    void ResumeSound();
    void StopSound();
    void PauseSoundLoop();
    void ResumeSoundLoop();
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void StopAll();

  private:
    void BuildTable();
    void PlayOn(engine::AudioChannel* channel, SoundType type, bool isLoop);
};
