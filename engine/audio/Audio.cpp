#include "engine/audio/Audio.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
// The silent backend is header-only so the default needs no link to the headless module.
#include "engine/audio/SilentAudio.h"

namespace engine {
namespace {

std::unique_ptr<IAudioBackend>& Backend() {
    static std::unique_ptr<IAudioBackend> backend;
    return backend;
}

std::unordered_map<std::string, AudioClip>& Clips() {
    static std::unordered_map<std::string, AudioClip> clips;
    return clips;
}

}  // namespace

void Audio::Install(std::unique_ptr<IAudioBackend> backend) {
    auto& slot = Backend();
    slot.reset();  // the old device closes before the new one opens
    slot = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

IAudioBackend& Audio::Get() {
    auto& slot = Backend();
    if (!slot) slot = std::make_unique<SilentAudio>();
    return *slot;
}

AudioClip Audio::LoadClip(const std::string& assetPath) {
    auto& clips = Clips();
    if (auto it = clips.find(assetPath); it != clips.end()) return it->second;

    AudioClip clip;
    // A folder opens as a stream on Linux and throws on the first read: only plain files are clips.
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(Assets::Path(assetPath), ec);
    std::ifstream in;
    if (regular) in.open(Assets::Path(assetPath), std::ios::binary);
    if (!regular || !in) {
        Log::Warning("audio clip not found: " + assetPath);
        clip = AudioClip::Empty(assetPath);
    } else {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        clip = AudioClip::FromWav(assetPath, bytes);
    }
    clips.emplace(assetPath, clip);
    return clip;
}

void Audio::ClearClipCache() {
    Clips().clear();
}

void Audio::Update(float realDelta) {
    Get().Update(realDelta);
}

void Audio::AttachTo(FrameHooks& hooks) {
    hooks.preFrame.push_back([] { Audio::Update(Time::unscaledDeltaTime); });
}

}  // namespace engine
