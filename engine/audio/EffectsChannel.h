#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound started by PlayOneShot. `gain` is what it sounds at: the shot's volume times the
// effects volume at the moment it started (later volume changes do not touch it).
struct OneShotVoice {
    AudioClip clip;
    float volume = 1;
    float gain = 1;
    float time = 0;  // seconds played
    uint64_t id = 0;
    int slot = -1;       // the backend's voice slot, -1 when it has none
    bool muted = false;  // the channel was muted when it was asked for

    bool audible() const { return !muted && gain > 0 && !clip.IsEmpty(); }
};

// The effects channel: one-shots overlap on a bounded set of voices; when all are busy the
// oldest is cut to make room. Muting silences at once what plays and what comes; the volume
// applies from the next one-shot on. Pausing holds every voice (one-shots started while paused
// wait with them); stopping drops them all.
class EffectsChannel {
  public:
    static constexpr int DEFAULT_MAX_VOICES = 16;

    explicit EffectsChannel(int maxVoices = DEFAULT_MAX_VOICES);
    virtual ~EffectsChannel() = default;

    void PlayOneShot(const AudioClip& clip, float volume = 1);
    void Pause();
    void Resume();
    void Stop();
    void SetVolume(float volume);  // clamped to 0..1
    void SetMuted(bool muted);

    float volume() const { return m_Volume; }
    bool muted() const { return m_Muted; }
    bool IsPaused() const { return m_Paused; }
    bool IsPlaying() const { return !m_Paused && !m_Voices.empty(); }
    int maxVoices() const { return m_MaxVoices; }
    const std::vector<OneShotVoice>& voices() const { return m_Voices; }  // oldest first

    // Advances every voice by real time and drops the ones that have finished.
    void Update(float realDelta);

  protected:
    // Every PlayOneShot call, silent ones (none/empty clip, zero gain) included.
    virtual void OnOneShot(const OneShotVoice&) {}
    virtual void OnVoiceStart(OneShotVoice&) {}  // may set voice.slot
    virtual void OnVoiceStop(const OneShotVoice&) {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnMuteChanged() {}
    virtual bool OnCheckEnded(const OneShotVoice&) const { return false; }

  private:
    std::vector<OneShotVoice> m_Voices;
    int m_MaxVoices;
    float m_Volume = 1;
    bool m_Muted = false;
    bool m_Paused = false;
    uint64_t m_NextId = 1;
};

}  // namespace engine
