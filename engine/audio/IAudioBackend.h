#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/EffectsChannel.h"

namespace engine {

// What the game's sound sits on: one effects channel for overlapping one-shots and any number
// of music channels. Channels stay valid after their backend is replaced (they just fall silent).
class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // A new music channel, stopped, volume 1. It lives as long as the caller keeps it.
    virtual std::shared_ptr<AudioChannel> CreateChannel() = 0;
    virtual EffectsChannel& Effects() = 0;
    // Once per frame with real (unscaled) time: positions advance, finished sounds end.
    virtual void Update(float realDelta) = 0;

    // The master effects controls, for callers that need nothing else of the channel.
    void PlayOneShot(const AudioClip& clip, float volume = 1) { Effects().PlayOneShot(clip, volume); }
    void SetEffectsVolume(float volume) { Effects().SetVolume(volume); }
    float effectsVolume() { return Effects().volume(); }
    void SetEffectsMuted(bool muted) { Effects().SetMuted(muted); }
    bool effectsMuted() { return Effects().muted(); }
};

}  // namespace engine
