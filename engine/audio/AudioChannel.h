#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// One music channel: plays one clip at a time, from its start, once or looping. The state lives
// here so every backend reports it the same way; a backend overrides the hooks to make it sound.
// A volume of 0 keeps the clip playing (and its position running); pausing keeps the position.
class AudioChannel {
  public:
    virtual ~AudioChannel() = default;

    // Replaces whatever plays here and starts `clip` from its beginning. A none clip stops.
    void Play(const AudioClip& clip, bool loop);
    // Restarts the current clip from its beginning (nothing when there is none).
    void Play();
    void Stop();
    void Pause();                  // only while playing
    void Resume();                 // only while paused
    void SetVolume(float volume);  // clamped to 0..1, applies at once to what plays
    void SetLoop(bool loop) { m_Loop = loop; }

    float volume() const { return m_Volume; }
    bool loop() const { return m_Loop; }
    bool IsPlaying() const { return m_State == State::Playing; }  // false while paused
    bool IsPaused() const { return m_State == State::Paused; }
    const AudioClip& clip() const { return m_Clip; }
    float time() const { return m_Time; }  // seconds into the clip

    // Advances the position by real time; a clip that is not looping stops at its end.
    void Update(float realDelta);

  protected:
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnVolumeChanged() {}
    // True when the platform has finished the sound on its own (a one-time clip ran out).
    virtual bool OnCheckEnded() const { return false; }

  private:
    enum class State { Stopped, Playing, Paused };
    AudioClip m_Clip;
    State m_State = State::Stopped;
    float m_Volume = 1;
    float m_Time = 0;
    bool m_Loop = false;
};

}  // namespace engine
