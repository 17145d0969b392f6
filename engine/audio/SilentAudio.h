#pragma once
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// Plays nothing but keeps the exact state every backend keeps (what each channel plays, loop,
// volume, paused, position; the live one-shot voices) plus a log of every one-shot asked for,
// so tests can assert on what the game would have sounded. Header-only: it is the default
// backend of the audio module, which must not link the headless platform.
class SilentAudio : public IAudioBackend {
  public:
    explicit SilentAudio(int maxVoices = EffectsChannel::DEFAULT_MAX_VOICES) : m_Effects(maxVoices) {}

    std::string_view Name() const override { return "silent"; }

    std::shared_ptr<AudioChannel> CreateChannel() override {
        auto channel = std::make_shared<AudioChannel>();
        std::erase_if(m_Channels, [](const auto& c) { return c.expired(); });
        m_Channels.push_back(channel);
        return channel;
    }

    EffectsChannel& Effects() override { return m_Effects; }

    void Update(float realDelta) override {
        m_Effects.Update(realDelta);
        for (auto& weak : m_Channels)
            if (auto c = weak.lock()) c->Update(realDelta);
    }

    // The one-shots requested, in order (the latest few thousand), with the gain each started at.
    const std::vector<OneShotVoice>& oneShots() const { return m_Effects.log; }
    int CountOneShots(std::string_view clipPath) const {
        return static_cast<int>(
            std::count_if(m_Effects.log.begin(), m_Effects.log.end(),
                          [&](const OneShotVoice& v) { return v.clip.path() == clipPath; }));
    }
    void ClearOneShots() { m_Effects.log.clear(); }

    // Music channels created here that are still alive, oldest first.
    std::vector<std::shared_ptr<AudioChannel>> Channels() const {
        std::vector<std::shared_ptr<AudioChannel>> out;
        for (const auto& weak : m_Channels)
            if (auto c = weak.lock()) out.push_back(std::move(c));
        return out;
    }

  private:
    struct LoggingEffects : EffectsChannel {
        using EffectsChannel::EffectsChannel;
        // Bounded like the engine log, so a long headless run does not grow without end.
        static constexpr size_t MAX_LOG = 4096;
        void OnOneShot(const OneShotVoice& v) override {
            if (log.size() >= MAX_LOG) log.erase(log.begin(), log.begin() + MAX_LOG / 2);
            log.push_back(v);
        }
        std::vector<OneShotVoice> log;
    };

    LoggingEffects m_Effects;
    std::vector<std::weak_ptr<AudioChannel>> m_Channels;
};

}  // namespace engine
