#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// Audio on SDL2_mixer: one mixer channel per effect voice, then one per music channel; every
// clip becomes a Mix_Chunk the first time it plays. When the device cannot be opened it logs
// once and keeps the channel state without sound, like the silent backend.
class SdlAudio : public IAudioBackend {
  public:
    struct Options {
        int frequency = 44100;
        int outputChannels = 2;
        int chunkSize = 1024;  // samples per callback: about 23 ms at 44.1 kHz
        int maxVoices = EffectsChannel::DEFAULT_MAX_VOICES;
    };

    SdlAudio();
    explicit SdlAudio(const Options& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The SDL backend when the device opens, else the silent one (with a logged reason).
    static std::unique_ptr<IAudioBackend> Open(const Options& options);
    static std::unique_ptr<IAudioBackend> Open() { return Open(Options{}); }

    bool isOpen() const;
    std::string_view Name() const override { return isOpen() ? "sdl_mixer" : "sdl_mixer (no device)"; }
    std::shared_ptr<AudioChannel> CreateChannel() override;
    EffectsChannel& Effects() override;
    void Update(float realDelta) override;

    // Mixer channels in use by music channels and effect voices (for tests and diagnostics).
    int MixerChannelCount() const;

    struct Device;  // the open mixer; channels keep a weak link so they outlive the backend safely

  private:
    class Channel;
    class Voices;

    std::shared_ptr<Device> m_Device;
    std::unique_ptr<Voices> m_Effects;
    std::vector<std::weak_ptr<AudioChannel>> m_Channels;
};

}  // namespace engine
