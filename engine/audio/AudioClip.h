#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples.
struct AudioClipData {
    std::string path;  // asset path it was loaded from (or a name for generated clips)
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// A shared handle to a loaded sound. Default-constructed it is "none"; a clip whose file was
// missing or unreadable is not none but empty, and plays as silence.
class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const AudioClipData> data) : m_Data(std::move(data)) {}

    // Parses a RIFF/WAVE file (PCM 8/16/24/32-bit or 32-bit float, any channel count).
    // Bad data gives an empty clip and a logged warning naming `name`.
    static AudioClip FromWav(const std::string& name, const std::vector<uint8_t>& bytes);
    static AudioClip FromSamples(std::string name, int sampleRate, int channels,
                                 std::vector<int16_t> samples);
    static AudioClip Empty(std::string name);

    explicit operator bool() const { return m_Data != nullptr; }
    bool IsEmpty() const { return !m_Data || m_Data->samples.empty() || m_Data->channels <= 0; }

    const std::string& path() const;
    int sampleRate() const { return m_Data ? m_Data->sampleRate : 0; }
    int channels() const { return m_Data ? m_Data->channels : 0; }
    size_t frameCount() const;
    float length() const;  // seconds
    const std::vector<int16_t>& samples() const;
    const AudioClipData* data() const { return m_Data.get(); }

    bool operator==(const AudioClip& other) const { return m_Data == other.m_Data; }

  private:
    std::shared_ptr<const AudioClipData> m_Data;
};

}  // namespace engine
