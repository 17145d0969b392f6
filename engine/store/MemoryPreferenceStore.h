#pragma once
#include <string>

#include "engine/store/IPreferenceStore.h"

namespace engine {

// A store that lives only as long as the process: tests, and the fallback when no file can be used.
class MemoryPreferenceStore : public IPreferenceStore {
  public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(PreferenceMap values) : m_Values(std::move(values)) {}
    // A stand-in for a store file that could not be used: `trouble` says why nothing is kept.
    explicit MemoryPreferenceStore(std::string trouble) : m_Trouble(std::move(trouble)) {}

    std::string Trouble() const override { return m_Trouble; }

  protected:
    const PreferenceValue* Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;
    void Clear() override { m_Values.clear(); }

  private:
    PreferenceMap m_Values;
    std::string m_Trouble;
};

}  // namespace engine
