/*
 * Builds WAV files in memory and checks how AudioClip::FromWav turns them into 16-bit samples. Wav
 * writes the container around raw sample bytes, and the tests either vary its format fields or
 * damage the finished bytes. Good input must give exact samples. Unusable input must give an empty
 * clip and a logged warning, with one exception: an overstated data size still yields the samples
 * that are there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A RIFF/WAVE image: an optional odd-sized chunk first (real files carry LIST chunks), then fmt
// and data.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extraChunk = false) {
    std::vector<uint8_t> out;
    // Copies values in the machine's own byte order, which matches WAV's little-endian fields only
    // on a little-endian host.
    auto put = [&](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The total size is not known yet, so this holds the place and is overwritten at the end.
    u32(0);
    put("WAVE", 4);
    if (extraChunk) {
        put("LIST", 4);
        u32(3);
        put("abc\0", 4);  // three bytes and the pad byte
    }
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    put(data.data(), data.size());
    // The RIFF size leaves out the eight bytes of the "RIFF" tag and of the size field itself.
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);
    return out;
}

// Takes ints so that cases can mix numbers and character literals without narrowing errors. Values
// are cut to their low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

// The samples are interleaved by channel, so one stereo frame is two entries.
struct DecodeCase {
    const char* name;
    std::vector<uint8_t> file;
    int channels;
    std::vector<int16_t> samples;
};

TEST(AudioClipTest, DecodesTheCommonSampleFormats) {
    float f[2] = {0.5f, -1.0f};
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), f, 8);
    // 8-bit samples are unsigned around 128, so 255 becomes 127 << 8 and 0 becomes -32768. The
    // 24-bit value 0x1234FF loses its low byte and gives 0x1234. Floats scale by 32768, so 0.5
    // gives 16384. Six bytes of 16-bit stereo are one and a half frames, and only the whole one is
    // kept.
    const DecodeCase cases[] = {
        {"pcm16 mono", Wav(1, 1, 22050, 16, Bytes({0x00, 0x40, 0x00, 0xC0})), 1, {0x4000, -0x4000}},
        {"pcm16 stereo, odd chunk before fmt", Wav(1, 2, 44100, 16, Bytes({1, 0, 2, 0}), true), 2, {1, 2}},
        {"pcm8", Wav(1, 1, 8000, 8, Bytes({128, 255, 0})), 1, {0, 127 << 8, -32768}},
        {"pcm24", Wav(1, 1, 8000, 24, Bytes({0xFF, 0x34, 0x12})), 1, {0x1234}},
        {"float32 (clamped)", Wav(3, 1, 8000, 32, floats), 1, {16384, -32768}},
        {"pcm16 with a half frame at the end", Wav(1, 2, 8000, 16, Bytes({1, 0, 2, 0, 3, 0})), 2, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip clip = AudioClip::FromWav(c.name, c.file);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.channels(), c.channels);
        EXPECT_EQ(clip.samples(), c.samples);
    }
    // 400 bytes at four bytes a frame are 100 frames, which last one second at a rate of 100.
    AudioClip clip = AudioClip::FromWav("len", Wav(1, 2, 100, 16, std::vector<uint8_t>(400)));
    EXPECT_EQ(clip.frameCount(), 100u);
    EXPECT_FLOAT_EQ(clip.length(), 1.f);
}

TEST(AudioClipTest, BadFilesGiveAnEmptyClipAndAWarning) {
    Log::SetEcho(false, false);
    auto truncatedFmt = Wav(1, 1, 8000, 16, Bytes({1, 0}));
    // The fmt body starts at byte 20 and needs 16 bytes, so cutting at 30 leaves ten of them.
    truncatedFmt.resize(30);
    auto hugeData = Wav(1, 1, 8000, 16, Bytes({1, 0, 2, 0}));
    auto noData = Wav(1, 1, 8000, 16, {});
    // With no samples, the last eight bytes are the data chunk's tag and size, so this removes the
    // whole chunk.
    noData.resize(noData.size() - 8);
    uint32_t huge = 0x7FFFFFFF;
    // Without the extra chunk, the data size field sits at byte 40: 12 bytes of RIFF header, 24 of
    // fmt chunk and 4 of tag.
    std::memcpy(&hugeData[40], &huge, 4);  // declared far larger than the file
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not riff", Bytes({'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'})},
        {"truncated fmt", truncatedFmt},
        {"no channels", Wav(1, 0, 8000, 16, Bytes({1, 0}))},
        {"adpcm", Wav(2, 1, 8000, 4, Bytes({1, 0}))},
        {"no data chunk", noData},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each case, so a warning left by an earlier one cannot satisfy the check.
        Log::Clear();
        AudioClip clip = AudioClip::FromWav(name, bytes);
        // A clip that failed to decode still tests true. Only IsEmpty tells it apart from a good
        // one.
        EXPECT_TRUE(clip);
        EXPECT_TRUE(clip.IsEmpty());
        EXPECT_EQ(clip.length(), 0.f);
        EXPECT_TRUE(Log::Contains(name, LogLevel::Warning));
    }
    // A data chunk that claims more than the file holds keeps what is there.
    AudioClip clip = AudioClip::FromWav("huge", hugeData);
    EXPECT_EQ(clip.samples(), (std::vector<int16_t>{1, 2}));
}

}  // namespace
