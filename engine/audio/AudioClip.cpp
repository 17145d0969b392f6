/*
 * Decodes WAV bytes into interleaved 16-bit samples and answers questions about them through a
 * shared handle. FromWav checks the header, walks the chunks for format and data, converts the
 * samples and ends in FromSamples; rejected input ends in Empty instead, with a warning. The
 * accessors also work on a handle without data, returning zero or a static empty object.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting it by 24 as a signed int could
    // overflow.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// A full-scale float of 1.0 scales to 32768, one more than int16_t holds, and is capped at 32767.
int16_t ClampToI16(float v) {
    if (v > 32767.f) return 32767;
    if (v < -32768.f) return -32768;
    return static_cast<int16_t>(v);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

const std::string& AudioClip::path() const {
    static const std::string none;
    return m_Data ? m_Data->path : none;
}

size_t AudioClip::frameCount() const {
    if (!m_Data || m_Data->channels <= 0) return 0;
    return m_Data->samples.size() / static_cast<size_t>(m_Data->channels);
}

float AudioClip::length() const {
    if (!m_Data || m_Data->sampleRate <= 0) return 0;
    return static_cast<float>(frameCount()) / static_cast<float>(m_Data->sampleRate);
}

const std::vector<int16_t>& AudioClip::samples() const {
    static const std::vector<int16_t> none;
    return m_Data ? m_Data->samples : none;
}

// The handle has data, so it tests as true, but with no samples its length is 0.
AudioClip AudioClip::Empty(std::string name) {
    auto d = std::make_shared<AudioClipData>();
    d->path = std::move(name);
    return AudioClip(std::move(d));
}

AudioClip AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                 std::vector<int16_t> samples) {
    auto d = std::make_shared<AudioClipData>();
    d->path = std::move(name);
    d->sampleRate = sampleRate;
    d->channels = channels;
    d->samples = std::move(samples);
    return AudioClip(std::move(d));
}

AudioClip AudioClip::FromWav(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto fail = [&](const char* why) {
        Log::Warning("audio clip " + name + " is not a usable WAV file (" + why + "); playing silence");
        return Empty(name);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    // Chunks are walked by their declared sizes, each checked against what is left of the file.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = ReadU32(chunk + 4);
        size_t avail = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return fail("bad fmt chunk");
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format, 24 bytes into the chunk body, hence the minimum size of 26.
            if (format == kFormatExtensible && size >= 26) format = ReadU16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            pcmSize = size > avail ? avail : size;  // a truncated file keeps what it has
            // If data comes before fmt, the walk goes on to find the format.
            if (format) break;
        }
        pos += 8 + size + (size & 1);
    }
    if (!format) return fail("no fmt chunk");
    if (!pcm) return fail("no data chunk");
    // Zero channels must be refused here because the sample count below divides by frameBytes.
    if (channels == 0 || channels > 8 || rate == 0 || rate > 384000) return fail("bad channel count or rate");
    bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == kFormatFloat && bits == 32;
    if (!pcmOk && !floatOk) return fail("unsupported sample format");

    size_t bytesPerSample = bits / 8;
    size_t frameBytes = bytesPerSample * channels;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo have 4-byte frames, giving 2 frames
    // and 4 samples, and the last 2 bytes are dropped.
    size_t count = (pcmSize / frameBytes) * channels;
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * bytesPerSample;
        if (floatOk) {
            float f;
            std::memcpy(&f, s, 4);
            out[i] = ClampToI16(f * 32768.f);
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            out[i] = static_cast<int16_t>((int(s[0]) - 128) << 8);
        } else if (bits == 16) {
            out[i] = static_cast<int16_t>(ReadU16(s));
        } else if (bits == 24) {
            // Keeps the upper two of three little-endian bytes, dropping the lowest 8 bits.
            out[i] = static_cast<int16_t>(ReadU16(s + 1));
        } else {
            out[i] = static_cast<int16_t>(ReadU16(s + 2));
        }
    }
    return FromSamples(name, static_cast<int>(rate), channels, std::move(out));
}

}  // namespace engine
