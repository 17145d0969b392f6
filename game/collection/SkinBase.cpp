/*
 * Reads and merges the stored JSON records of the catalogues, and compiles the SkinBase template
 * for its item kinds. FillData gets the index and unlocked flags through ReadStoredCatalogue,
 * while Save passes its new record through KeepStoredTail before writing it. A record that cannot
 * be read is logged and yields nothing, so the caller's state stays as it was.
 */
#include "game/collection/SkinBase.h"

#include "engine/json/Json.h"

#include <cstdint>
#include <limits>

#include "game/collection/BallData.h"
#include "game/collection/HeadData.h"
#include "game/collection/ShoeData.h"
#include "game/collection/SkillData.h"
#include "game/collection/StadiumData.h"

namespace collection_detail {
namespace {

void WarnUnreadable(std::string_view key, std::string_view why) {
    engine::Log::Warning("SkinBase: the record under \"" + std::string(key) + "\" cannot be read (" +
                         std::string(why) + "); keeping the configured unlocks and selection");
}

using engine::json::ReadInt;

}  // namespace

// An empty object is a valid record with no index and no flags. The index is not checked against a
// range here; GetData later answers with item 0 for one outside the list.
std::optional<StoredCatalogue> ReadStoredCatalogue(std::string_view json, std::string_view key) {
    std::optional<nlohmann::json> doc = engine::json::Parse(json);
    if (!doc) {
        WarnUnreadable(key, "malformed JSON");
        return std::nullopt;
    }
    if (!doc->is_object()) {
        WarnUnreadable(key, "not an object");
        return std::nullopt;
    }
    StoredCatalogue out;
    // Absent members keep what is configured, like every stored record; present ones must have
    // their type, or the whole record is refused rather than half applied.
    if (auto it = doc->find("Index"); it != doc->end()) {
        int index = 0;
        if (!ReadInt(*it, index)) {
            WarnUnreadable(key, "\"Index\" is not an int");
            return std::nullopt;
        }
        out.index = index;
    }
    if (auto it = doc->find("Data"); it != doc->end()) {
        if (!it->is_array()) {
            WarnUnreadable(key, "\"Data\" is not a list");
            return std::nullopt;
        }
        out.unlocked.reserve(it->size());
        for (const auto& element : *it) {
            if (!element.is_object()) {
                WarnUnreadable(key, "an item is not an object");
                return std::nullopt;
            }
            auto flag = element.find("m_IsUnlocked");
            if (flag == element.end()) {
                // An empty entry holds the place, because flags are matched to items by position.
                // Without it, the flags after it would shift to the wrong items.
                out.unlocked.emplace_back();
            } else if (flag->is_boolean()) {
                out.unlocked.emplace_back(flag->get<bool>());
            } else {
                WarnUnreadable(key, "\"m_IsUnlocked\" is not a boolean");
                return std::nullopt;
            }
        }
    }
    return out;
}

void KeepStoredTail(engine::json::Value& record, std::string_view stored) {
    if (stored.empty()) return;
    // Parsing without exceptions: bad text gives a discarded value, and the new record is then
    // left unchanged.
    auto doc = engine::json::Value::parse(stored, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;
    auto old = doc.find("Data");
    auto mine = record.find("Data");
    if (old == doc.end() || !old->is_array() || mine == record.end() || !mine->is_array()) return;
    // With 3 items here and 5 stored, stored elements 3 and 4 are appended; the first three stay
    // as newly written.
    for (size_t i = mine->size(); i < old->size(); ++i) mine->push_back((*old)[i]);
}

void WarnEmptyCatalogue(std::string_view key) {
    engine::Log::Warning("SkinBase: the catalogue \"" + std::string(key) + "\" has no items");
}

}  // namespace collection_detail

// The five kinds, compiled once here.
template class SkinBase<SkillData>;
// Pairs with the extern template declaration in the kind's manager header; without it the linker
// would find no code.
template class SkinBase<StadiumData>;
template class SkinBase<HeadData>;
template class SkinBase<ShoeData>;
template class SkinBase<BallData>;
