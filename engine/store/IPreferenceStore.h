#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// One stored value with its type: a key read as another type gives the caller's default.
using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Lookups by string_view without building a std::string per read.
using PreferenceMap = std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;

// The key-value preference store: string keys; int, float and string values; defaults when absent.
// Used from the main thread only.
class IPreferenceStore {
  public:
    virtual ~IPreferenceStore() = default;

    void SetInt(std::string_view key, int value) { Put(key, PreferenceValue(value)); }
    void SetFloat(std::string_view key, float value) { Put(key, PreferenceValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Put(key, PreferenceValue(std::string(value)));
    }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { Clear(); }

    /// Why sets may not be reaching the disk right now (full disk, read-only folder, ...); empty
    /// while every set is kept.
    virtual std::string Trouble() const { return {}; }
    /// Writes again whatever could not be written; true once everything set is kept.
    virtual bool Flush() { return Trouble().empty(); }

  protected:
    virtual const PreferenceValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, PreferenceValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void Clear() = 0;

    /// The outermost PreferenceBatch opens and closes; a store without a file has nothing to do.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}

  private:
    friend class PreferenceBatch;
    int m_BatchDepth = 0;
};

/// Makes the sets done while it lives one durable change: a store with a file writes them in a
/// single commit when the outermost batch ends, so a crash keeps all of them or none. Reads see
/// every set at once, as always. Batches nest; only the outermost one commits.
///
///   { PreferenceBatch batch(Prefs::Get()); store.SetInt("coins", 750); store.SetString("heads", json); }
class PreferenceBatch {
  public:
    explicit PreferenceBatch(IPreferenceStore& store) : m_Store(store) {
        if (m_Store.m_BatchDepth++ == 0) m_Store.BeginBatch();
    }
    ~PreferenceBatch() {
        if (--m_Store.m_BatchDepth == 0) m_Store.CommitBatch();
    }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

  private:
    IPreferenceStore& m_Store;
};

}  // namespace engine
