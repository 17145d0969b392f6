// A replay file read from arbitrary bytes: the reader refuses what is damaged with a reason, and
// whatever it accepts writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/common/GameConfig.h"
#include "game/match/Replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = replay::Decode(bytes, GameConfig::GAME_VERSION, error);
    if (!replay) {
        if (error.empty()) std::abort();  // a refusal always says why
    } else {
        const std::string written = replay::Encode(*replay);
        std::string again;
        auto back = replay::Decode(written, GameConfig::GAME_VERSION, again);
        if (!back || back->frames != replay->frames || replay::Encode(*back) != written) std::abort();
    }
    engine::Log::Clear();
    return 0;
}
