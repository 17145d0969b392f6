/*
 * Typed reads over Find: a getter returns the stored value only when the key exists with exactly
 * that type, otherwise the caller's default.
 */
#include "engine/store/IPreferenceStore.h"

namespace engine {

int IPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* v = Find(key);
    // get_if does not convert, so a key stored as the float 3 reads here as the default.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float IPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const PreferenceValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string IPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

}  // namespace engine
