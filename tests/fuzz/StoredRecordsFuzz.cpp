// Every record the game keeps in the preference store, read from arbitrary text: the reader must
// refuse what it cannot use, and whatever it accepts must write back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/collection/SkinBase.h"
#include "game/common/CPUData.h"
#include "game/common/Enums.h"
#include "game/online/PlayFabUserData.h"
#include "game/skills/ListSkillChoosed.h"
#include "game/tournament/PlayerData.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    auto parsed = engine::json::FromJson<T>(text);
    if (!parsed) return;
    std::string written = engine::json::ToJson(*parsed);
    auto again = engine::json::FromJson<T>(written);
    if (!again || engine::json::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
        case 0:
            RoundTrip<CPUData>(text);
            break;
        case 1:
            RoundTrip<GameMode>(text);
            break;
        case 2:
            RoundTrip<ListSkillChoosed>(text);
            break;
        case 3:
            RoundTrip<PlayFabUserData>(text);
            break;
        case 4:
            RoundTrip<PlayerData>(text);
            if (auto bracket = engine::json::FromJson<PlayerData>(text)) (void)bracket->HasBracketShape();
            break;
        case 5:
            // The owned-and-selected record of a catalogue, and the tail of it kept past the items
            // this build knows.
            if (auto stored = collection_detail::ReadStoredCatalogue(text, "DataCharacter")) {
                engine::json::Value record = {{"Index", 0}, {"Data", engine::json::Value::array()}};
                collection_detail::KeepStoredTail(record, text);
            }
            break;
        default:
            RoundTrip<UserPublisherData>(text);
            break;
    }
    engine::Log::Clear();
    return 0;
}
