/*
 * Tracks overlapping one-shot sounds in a list ordered oldest first and tells a backend through
 * hooks when voices start and stop. PlayOneShot fixes a voice's gain and adds it if it is not
 * silent, Update ages the voices and removes the finished ones, and Stop clears them.
 */
#include "engine/audio/EffectsChannel.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

EffectsChannel::EffectsChannel(int maxVoices) : m_MaxVoices(std::max(1, maxVoices)) {}

void EffectsChannel::PlayOneShot(const AudioClip& clip, float volume) {
    OneShotVoice voice;
    voice.clip = clip;
    voice.volume = Clamp01(volume);
    voice.gain = voice.volume * m_Volume;
    voice.id = m_NextId++;
    // Muting does not lower the gain, so a muted shot still takes a voice and runs its time.
    voice.muted = m_Muted;
    OnOneShot(voice);
    // Silence needs no voice: it would only steal a slot from something audible.
    if (clip.IsEmpty() || voice.gain <= 0) return;
    if (static_cast<int>(m_Voices.size()) >= m_MaxVoices) {
        // The front is the oldest voice; the hook must run before the erase destroys it.
        OnVoiceStop(m_Voices.front());
        m_Voices.erase(m_Voices.begin());
    }
    m_Voices.push_back(std::move(voice));
    // Passes the stored element, so a slot set by the hook stays with the voice until OnVoiceStop.
    OnVoiceStart(m_Voices.back());
}

void EffectsChannel::Pause() {
    if (m_Paused) return;
    m_Paused = true;
    OnPause();
}

void EffectsChannel::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    OnResume();
}

void EffectsChannel::Stop() {
    for (const auto& v : m_Voices) OnVoiceStop(v);
    m_Voices.clear();
}

void EffectsChannel::SetVolume(float volume) {
    m_Volume = Clamp01(volume);
}

void EffectsChannel::SetMuted(bool muted) {
    if (m_Muted == muted) return;
    m_Muted = muted;
    OnMuteChanged();
}

void EffectsChannel::Update(float realDelta) {
    if (m_Paused || !(realDelta > 0)) return;
    for (auto& v : m_Voices) v.time += realDelta;
    std::erase_if(m_Voices, [this](const OneShotVoice& v) {
        bool ended = v.time >= v.clip.length() || OnCheckEnded(v);
        if (ended) OnVoiceStop(v);
        return ended;
    });
}

}  // namespace engine
