/*
 * Plays clips through SDL_mixer, with one Device holding the open mixer, its converted chunks and
 * the record of which mixer channels are taken. CreateChannel hands out a Channel on a mixer
 * channel above the effect voices, while Effects gives access to Voices on the low ones; both
 * fetch their sound from Device::ChunkFor. A Channel links to the Device weakly and Voices holds
 * it strongly, so destroying the backend closes the mixer even while callers keep channels. Update
 * passes the elapsed time to the effects and to the channels still alive.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

namespace engine {

// Numbers below voiceSlots belong to effects and the rest to music: with 8 voices, musicBusy[2] is
// mixer channel 10. voiceSlots must not change while music channels live, since their numbers are
// computed from it.
struct SdlAudio::Device {
    struct CachedChunk {
        AudioClip keep;  // holds the data, so the key's address stays valid
        Mix_Chunk* chunk = nullptr;
    };

    bool open = false;
    int voiceSlots = 0;  // mixer channels [0, voiceSlots) are effect voices
    std::vector<bool> voiceBusy;
    std::vector<bool> musicBusy;  // mixer channel voiceSlots + i
    // Keyed by the address of the sample data, so clips that share data share one chunk. Entries
    // stay until the device closes.
    std::unordered_map<const AudioClipData*, CachedChunk> chunks;

    ~Device() {
        // When opening failed, the constructor has left no SDL audio to shut down.
        if (!open) return;
        // Playback stops before the chunks are freed, because the mixer reads their memory while
        // it plays.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The clip as a mixer chunk in the device format; null for silence or a failed conversion.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (!open || clip.IsEmpty()) return nullptr;
        auto it = chunks.find(clip.data());
        if (it != chunks.end()) return it->second.chunk;
        CachedChunk cached;
        cached.keep = clip;
        // A failed conversion is stored as null too, so a bad clip is tried and warned about once
        // rather than on each play.
        cached.chunk = Convert(clip);
        if (!cached.chunk) Log::Warning("audio clip " + clip.path() + " cannot be mixed: " + SDL_GetError());
        return chunks.emplace(clip.data(), std::move(cached)).first->second.chunk;
    }

    // SDL_mixer converts a WAV image to the device format, so the clip is wrapped as one.
    static Mix_Chunk* Convert(const AudioClip& clip) {
        const auto& s = clip.samples();
        uint32_t dataBytes = static_cast<uint32_t>(s.size() * sizeof(int16_t));
        uint16_t ch = static_cast<uint16_t>(clip.channels());
        uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
        // The header takes 44 bytes and the samples follow: 1000 samples give 2000 data bytes, a
        // 2044-byte image and a RIFF size of 2036, which leaves out the first 8 bytes.
        std::vector<uint8_t> wav(44 + dataBytes);
        // WAV fields are little-endian, so bytes are written by shifting and the result does not
        // depend on the host: 44100 (0xAC44) becomes 44 AC 00 00.
        auto u32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) wav[at + i] = uint8_t(v >> (8 * i));
        };
        auto u16 = [&](size_t at, uint16_t v) {
            wav[at] = uint8_t(v);
            wav[at + 1] = uint8_t(v >> 8);
        };
        std::memcpy(&wav[0], "RIFF", 4);
        u32(4, 36 + dataBytes);
        std::memcpy(&wav[8], "WAVEfmt ", 8);
        u32(16, 16);
        u16(20, 1);
        u16(22, ch);
        u32(24, rate);
        u32(28, rate * ch * 2);
        u16(32, static_cast<uint16_t>(ch * 2));
        u16(34, 16);
        std::memcpy(&wav[36], "data", 4);
        u32(40, dataBytes);
        for (size_t i = 0; i < s.size(); ++i) u16(44 + 2 * i, static_cast<uint16_t>(s[i]));
        // The mixer builds its own converted copy during this call, so wav may be dropped on
        // return. The final 1 makes it close the SDL_RWops as well.
        return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }

    int AcquireMusicChannel() {
        auto it = std::find(musicBusy.begin(), musicBusy.end(), false);
        // Taken before push_back, which invalidates the iterator. With no free entry it equals the
        // old size, which is just where the new entry lands.
        size_t index = static_cast<size_t>(it - musicBusy.begin());
        if (it == musicBusy.end()) {
            musicBusy.push_back(true);
            Mix_AllocateChannels(voiceSlots + static_cast<int>(musicBusy.size()));
        } else {
            *it = true;
        }
        return voiceSlots + static_cast<int>(index);
    }

    void ReleaseMusicChannel(int mixChannel) {
        // Halted before it is marked free, so the next owner does not inherit a sound still
        // playing.
        Mix_HaltChannel(mixChannel);
        size_t index = static_cast<size_t>(mixChannel - voiceSlots);
        if (index < musicBusy.size()) musicBusy[index] = false;
    }

    // Volumes outside 0..1 are clamped, then scaled to the mixer's 0..128: 0.3 gives 38.4 and so
    // 38.
    static int ToMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
    }
};

// A music channel on its own mixer channel.
class SdlAudio::Channel : public AudioChannel {
  public:
    // Without an open device m_Mix stays -1, which makes Live() return null from then on.
    explicit Channel(std::shared_ptr<Device> device) : m_Device(device) {
        if (device->open) m_Mix = device->AcquireMusicChannel();
    }
    ~Channel() override {
        if (auto d = Live()) d->ReleaseMusicChannel(m_Mix);
    }

  protected:
    void OnPlay() override {
        auto d = Live();
        if (!d) return;
        Mix_Chunk* chunk = d->ChunkFor(clip());
        m_HasChunk = chunk != nullptr;
        if (!chunk) return;
        // Set before playback starts, so the first samples are not heard at the volume the mixer
        // channel had before.
        Mix_Volume(m_Mix, Device::ToMixVolume(volume()));
        if (Mix_PlayChannel(m_Mix, chunk, loop() ? -1 : 0) < 0) {
            Log::Warning("cannot play " + clip().path() + ": " + Mix_GetError());
            m_HasChunk = false;
        }
    }
    void OnStop() override {
        if (Live()) Mix_HaltChannel(m_Mix);
        m_HasChunk = false;
    }
    void OnPause() override {
        if (Live()) Mix_Pause(m_Mix);
    }
    void OnResume() override {
        if (Live()) Mix_Resume(m_Mix);
    }
    void OnVolumeChanged() override {
        if (Live()) Mix_Volume(m_Mix, Device::ToMixVolume(volume()));
    }
    // A channel that never got a chunk does not report an end here. A paused one does not either,
    // since Mix_Playing still counts it as playing.
    bool OnCheckEnded() const override { return m_HasChunk && Live() && !Mix_Playing(m_Mix); }

  private:
    // The returned pointer keeps the device alive for the length of the caller's work, even if the
    // backend lets go of it meanwhile.
    std::shared_ptr<Device> Live() const {
        auto d = m_Device.lock();
        return d && d->open && m_Mix >= 0 ? d : nullptr;
    }

    std::weak_ptr<Device> m_Device;
    int m_Mix = -1;
    bool m_HasChunk = false;
};

// Effect voices on the first mixer channels, one slot per voice.
class SdlAudio::Voices : public EffectsChannel {
  public:
    Voices(std::shared_ptr<Device> device, int maxVoices)
        : EffectsChannel(maxVoices), m_Device(std::move(device)) {}

  protected:
    void OnVoiceStart(OneShotVoice& v) override {
        auto d = Live();
        if (!d) return;
        Mix_Chunk* chunk = d->ChunkFor(v.clip);
        if (!chunk) return;
        auto it = std::find(d->voiceBusy.begin(), d->voiceBusy.end(), false);
        if (it == d->voiceBusy.end()) return;  // cannot happen: the channel steals before it starts
        int slot = static_cast<int>(it - d->voiceBusy.begin());
        Mix_Volume(slot, muted() ? 0 : Device::ToMixVolume(v.gain));
        if (Mix_PlayChannel(slot, chunk, 0) < 0) return;
        // An effect started during a pause takes its slot but waits, and OnResume lets it go with
        // the others.
        if (IsPaused()) Mix_Pause(slot);
        *it = true;
        v.slot = slot;
    }
    // The slot returns to voiceBusy only here, so a voice that ended by itself must also be
    // stopped before its slot can be used again.
    void OnVoiceStop(const OneShotVoice& v) override {
        auto d = Live();
        if (!d || v.slot < 0) return;
        Mix_HaltChannel(v.slot);
        d->voiceBusy[static_cast<size_t>(v.slot)] = false;
    }
    void OnPause() override {
        if (Live())
            for (const auto& v : voices())
                if (v.slot >= 0) Mix_Pause(v.slot);
    }
    void OnResume() override {
        if (Live())
            for (const auto& v : voices())
                if (v.slot >= 0) Mix_Resume(v.slot);
    }
    void OnMuteChanged() override {
        if (Live())
            for (const auto& v : voices())
                if (v.slot >= 0) Mix_Volume(v.slot, muted() ? 0 : Device::ToMixVolume(v.gain));
    }
    bool OnCheckEnded(const OneShotVoice& v) const override {
        return v.slot >= 0 && Live() && !Mix_Playing(v.slot);
    }

  private:
    std::shared_ptr<Device> Live() const { return m_Device && m_Device->open ? m_Device : nullptr; }
    std::shared_ptr<Device> m_Device;
};

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(const Options& options) : m_Device(std::make_shared<Device>()) {
    int voices = std::max(1, options.maxVoices);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio device unavailable, sound is off: ") + SDL_GetError());
    } else if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels,
                             options.chunkSize) != 0) {
        Log::Warning(std::string("audio device unavailable, sound is off: ") + Mix_GetError());
        // Undoes the successful SDL start; Device's destructor skips it because open is still
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        m_Device->open = true;
        m_Device->voiceSlots = voices;
        m_Device->voiceBusy.assign(static_cast<size_t>(voices), false);
        Mix_AllocateChannels(voices);
        int freq = 0, chans = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &chans);
        Log::Info("audio: " + std::to_string(freq) + " Hz, " + std::to_string(chans) + " channels, driver " +
                  (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    }
    // Created in either case, so Effects() has an object to return even without sound.
    m_Effects = std::make_unique<Voices>(m_Device, voices);
}

SdlAudio::~SdlAudio() {
    // Voices owns a share of the device, so both references must go before the mixer closes.
    m_Effects.reset();
    // Channels still held elsewhere see the device gone and fall silent.
    m_Device.reset();
}

std::unique_ptr<IAudioBackend> SdlAudio::Open(const Options& options) {
    auto sdl = std::make_unique<SdlAudio>(options);
    if (sdl->isOpen()) return sdl;
    return std::make_unique<SilentAudio>(options.maxVoices);
}

bool SdlAudio::isOpen() const {
    return m_Device && m_Device->open;
}

std::shared_ptr<AudioChannel> SdlAudio::CreateChannel() {
    auto channel = std::make_shared<Channel>(m_Device);
    // Dropped channels are pruned whenever a new one is made, which keeps the list from growing
    // without end.
    std::erase_if(m_Channels, [](const auto& c) { return c.expired(); });
    m_Channels.push_back(channel);
    return channel;
}

EffectsChannel& SdlAudio::Effects() {
    return *m_Effects;
}

void SdlAudio::Update(float realDelta) {
    m_Effects->Update(realDelta);
    for (auto& weak : m_Channels)
        if (auto c = weak.lock()) c->Update(realDelta);
}

int SdlAudio::MixerChannelCount() const {
    // Passing -1 asks for the number of allocated channels without changing it. Released music
    // channels still count, as they are kept for reuse.
    return isOpen() ? Mix_AllocateChannels(-1) : 0;
}

}  // namespace engine
