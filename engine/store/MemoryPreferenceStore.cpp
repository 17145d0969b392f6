/*
 * Keeps preferences in a hash map searched by string_view; Put builds a std::string key only for a
 * new entry.
 */
#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    // The pointer leads into the map and is good only until the key is erased or the map cleared.
    return it == m_Values.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryPreferenceStore::Erase(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
}

}  // namespace engine
