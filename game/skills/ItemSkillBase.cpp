/*
 * Toggles a skill through an event, stores whether its highlight ended up shown, and later
 * rebuilds tint and highlight from that record. SetDataToItem only keeps the id and the flag, so
 * UpdateDataItem must run after it for them to show. The record is the id, a slash and True or
 * False, such as 3/True for skill 3.
 */
#include "game/skills/ItemSkillBase.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/shell/SoundManager.h"

namespace {

// Succeeds only if the whole text is a number: 12 parses, while 12a and an empty text fail.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string ItemSkillBase::KeyOf(int idSkill) {
    return KEY_PREFIX + std::to_string(idSkill);
}

void ItemSkillBase::SetDataToItem(int _idSkill, bool _isUnlocked) {
    idSkill = _idSkill;
    isUnlocked = _isUnlocked;
}

void ItemSkillBase::ChooseItemSkill() {
    if (!isUnlocked) return;
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
    // Cleared before the event, so the highlight found afterwards is the panel's answer. This
    // relies on listeners running inside PostEvent.
    isChoose = false;
    ShowChoose(false);
    // The panel removes the skill, or adds it and shows the highlight again.
    EventDispatcher::Instance().PostEvent(EventID::ChooseItemSkill, idSkill);
    engine::Prefs::Get().SetString(KeyOf(idSkill),
                                   std::to_string(idSkill) + "/" + (ChooseShown() ? "True" : "False"));
}

void ItemSkillBase::UpdateDataItem() {
    if (!isUnlocked) {
        if (auto* img = imageLock.get()) img->color = COLOR_LOCKED;
        ShowChoose(false);
        return;
    }
    if (auto* img = imageLock.get()) img->color = COLOR_UNLOCKED;

    // The default carries id 0, so for any other skill a missing record fails the id test below
    // and isChoose keeps its value. Skill 0 without a record comes up chosen.
    const std::string stored = engine::Prefs::Get().GetString(KeyOf(idSkill), "0/True");
    const size_t slash = stored.find('/');
    // Both views point into stored, which must outlive them. Without a slash the whole text
    // becomes the id and the state stays empty, matching neither word.
    const std::string_view id = std::string_view(stored).substr(0, slash);
    const std::string_view state =
        slash == std::string::npos ? std::string_view() : std::string_view(stored).substr(slash + 1);
    engine::Log::Info(state);
    int storedId = -1;
    if (ParseInt(id, storedId) && storedId == idSkill) {
        if (EqualsNoCase(state, "True"))
            isChoose = true;
        else if (EqualsNoCase(state, "False"))
            isChoose = false;
        else
            engine::Log::Warning("ItemSkillBase: \"" + KeyOf(idSkill) + "\" holds \"" + stored +
                                 "\", the highlight stays as it was");
    }
    ShowChoose(isChoose);
}

// A missing image counts as not shown, so ChooseItemSkill then stores False.
bool ItemSkillBase::ChooseShown() const {
    auto* img = imageChoose.get();
    return img && img->gameObject().activeSelf();
}

void ItemSkillBase::ShowChoose(bool shown) {
    if (auto* img = imageChoose.get()) img->gameObject().SetActive(shown);
}
