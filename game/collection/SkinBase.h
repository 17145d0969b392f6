#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/collection/Data.h"
#include "game/collection/DataInfo.h"
#include "game/collection/Wallet.h"
#include "game/common/EventDispatcher.h"

namespace collection_detail {

// What a stored catalogue record says: the selected index (when given) and, per stored element,
// its unlocked flag (when given). Nothing else of the record is ever read.
struct StoredCatalogue {
    std::optional<int> index;
    std::vector<std::optional<bool>> unlocked;
};

// Nullopt for text that is not a catalogue record: malformed JSON or a member of the wrong type.
// Logged with the catalogue's key.
std::optional<StoredCatalogue> ReadStoredCatalogue(std::string_view json, std::string_view key);
void WarnEmptyCatalogue(std::string_view key);
// Appends to `record` the stored elements past its own list, so a catalogue shorter than the one
// that wrote the store (a broken or older catalogue file) keeps the flags it does not know about.
void KeepStoredTail(engine::json::Value& record, std::string_view stored);

}  // namespace collection_detail

// A catalogue of one kind of collectable: its items in order, which of them the player owns, and
// the one equipped. The items are configuration (filled before the catalogue is created); the
// store keeps only the unlocked flags and the selection, under the catalogue's own key.
template <class T>
class SkinBase : public engine::Component {
    static_assert(std::is_base_of_v<::Data, T>, "a catalogue holds items derived from Data");

  public:
    // The item list itself; the catalogue owns the items for as long as it lives.
    std::vector<std::unique_ptr<T>>& ListData() { return m_DataRef; }
    const std::vector<std::unique_ptr<T>>& ListData() const { return m_DataRef; }
    // The items as a list of their own (the items stay the catalogue's).
    std::vector<T*> Data() const {
        std::vector<T*> items;
        items.reserve(m_DataRef.size());
        for (const auto& item : m_DataRef) items.push_back(item.get());
        return items;
    }
    int Length() const { return static_cast<int>(m_DataRef.size()); }
    // Configuration: appends an item.
    T* AddData(T item) {
        m_DataRef.push_back(std::make_unique<T>(std::move(item)));
        return m_DataRef.back().get();
    }

    // Stored as given: no bounds check, no save (the next Save writes it).
    int CurrentIndex() const { return m_Index; }
    void SetCurrentIndex(int index) { m_Index = index; }
    const std::string& KeySaveUnlock() const { return m_KeySaveUnlock; }
    void SetKeySaveUnlock(std::string key) { m_KeySaveUnlock = std::move(key); }

    // Item `index`, or item 0 for an index outside the list; nullptr only for an empty catalogue.
    T* GetData(int index) const {
        if (m_DataRef.empty()) {
            if (!m_WarnedEmpty) collection_detail::WarnEmptyCatalogue(m_KeySaveUnlock);
            m_WarnedEmpty = true;
            return nullptr;
        }
        if (index < 0 || index >= Length()) index = 0;
        return m_DataRef[index].get();
    }
    T* CurrentData() const { return GetData(m_Index); }
    bool IsUnlocked(int index) const {
        T* item = GetData(index);
        return item && item->IsUnlocked();
    }

    // Selects the item, then buys it when it is locked and affordable.
    void SetUnlock(int index) {
        T* item = GetData(index);
        int balance = Wallet::LoadTotalCoin();
        // The selection moves even when nothing is bought.
        m_Index = index;
        if (!item || item->IsUnlocked() || item->Price() > balance) return;
        item->SetIsUnlocked(true);
        int remaining = balance - item->Price();
        // Posted before the balance is written: the shop's count-down reads the old balance and
        // takes the price from the difference.
        EventDispatcher::Instance().PostEvent(EventID::ActiveBuySuccess, remaining);
        // The coins and the unlock are one change: a crash between the two writes must neither
        // take the coins without the item nor give the item for free.
        engine::PreferenceBatch purchase(engine::Prefs::Get());
        Wallet::SaveCoin(remaining);
        Save();
    }

    // Writes the flags and the selection. The stored entries past this catalogue's items stay.
    void Save() {
        DataInfo<T> info;
        info.Index = m_Index;
        info.Data.reserve(m_DataRef.size());
        for (const auto& item : m_DataRef) info.Data.push_back(*item);
        engine::json::Value record;
        engine::json::WriteValue(record, info);
        auto& prefs = engine::Prefs::Get();
        collection_detail::KeepStoredTail(record, prefs.GetString(m_KeySaveUnlock, ""));
        prefs.SetString(m_KeySaveUnlock, engine::json::Dump(record));
    }

    virtual void Load() { FillData(engine::Prefs::Get().GetString(m_KeySaveUnlock, "")); }

    // Applies a stored record: its unlocked flags by position and, when it lists any item, its index.
    // Empty or unreadable text leaves the configured state.
    virtual void FillData(const std::string& json) {
        if (json.empty()) return;
        auto stored = collection_detail::ReadStoredCatalogue(json, m_KeySaveUnlock);
        if (!stored) return;
        size_t count = std::min(stored->unlocked.size(), m_DataRef.size());
        for (size_t i = 0; i < count; ++i)
            if (stored->unlocked[i]) m_DataRef[i]->SetIsUnlocked(*stored->unlocked[i]);
        if (!stored->unlocked.empty() && stored->index) m_Index = *stored->index;
    }

    // Loaded once at creation, so the stored state is in place before any screen reads it.
    void OnCreate() override { Load(); }
    void OnApplicationPause(bool paused) override {
        if (paused)
            Save();
        else
            Load();
    }

  private:
    std::string m_KeySaveUnlock;
    int m_Index = 0;
    std::vector<std::unique_ptr<T>> m_DataRef;
    mutable bool m_WarnedEmpty = false;
};
