/*
 * Keeps the play state, position, loop flag and volume for one clip at a time and calls the
 * backend's hooks after the state or volume has changed. Update moves the position, wraps a
 * looping clip and ends others through Stop, so OnStop also fires on a natural end.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioChannel::Play(const AudioClip& clip, bool loop) {
    // OnStop runs before m_Clip is replaced, so a hook still sees the old clip.
    if (m_State != State::Stopped) {
        m_State = State::Stopped;
        OnStop();
    }
    m_Clip = clip;
    m_Loop = loop;
    m_Time = 0;
    if (!m_Clip) return;
    m_State = State::Playing;
    OnPlay();
}

void AudioChannel::Play() {
    Play(AudioClip(m_Clip), m_Loop);
}

void AudioChannel::Stop() {
    m_Time = 0;
    if (m_State == State::Stopped) return;
    m_State = State::Stopped;
    OnStop();
}

void AudioChannel::Pause() {
    if (m_State != State::Playing) return;
    m_State = State::Paused;
    OnPause();
}

void AudioChannel::Resume() {
    if (m_State != State::Paused) return;
    m_State = State::Playing;
    OnResume();
}

void AudioChannel::SetVolume(float volume) {
    float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    if (v == m_Volume) return;
    m_Volume = v;
    OnVolumeChanged();
}

void AudioChannel::Update(float realDelta) {
    if (m_State != State::Playing || !(realDelta > 0)) return;
    float length = m_Clip.length();
    m_Time += realDelta;
    if (m_Loop) {
        // The overshoot is kept: 1.9 s plus 0.3 s in a 2 s clip gives 0.2 s.
        m_Time = length > 0 ? std::fmod(m_Time, length) : 0;
        return;
    }
    if (m_Time >= length || OnCheckEnded()) Stop();
}

}  // namespace engine
