/*
 * Runs the choice made before a match and starts the match. Each opening fetches the skill
 * catalogue, restores the stored choice and then picks up newly unlocked skills. Skill taps arrive
 * as ChooseItemSkill events from the dispatcher, toggle an id in m_SkillChoosed and are saved at
 * once, so there is no separate confirm step. The continue and versus buttons end in StartMatch,
 * which is static so that the versus set-up panel can use it too.
 */
#include "game/skills/PanelChooseLevel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdmobManager1.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/SoundManager.h"
#include "game/skills/ItemSkillBase.h"

void PanelChooseLevel::OnStart() {
    EventDispatcher::Instance().RegisterListener(EventID::ChooseItemSkill,
                                                 {this, &PanelChooseLevel::ChooseSkill});
    m_Listening = true;
    if (auto* button = btnVersus.get()) {
        // The listener goes through a Ref that it checks on each click, not through a bare this,
        // so a click that finds the panel gone does nothing.
        engine::Ref<PanelChooseLevel> self(this);
        button->onClick.AddListener([self] {
            if (auto* panel = self.get()) panel->ButtonVersus();
        });
    }
    if (auto* button = btnContinue.get()) {
        engine::Ref<PanelChooseLevel> self(this);
        button->onClick.AddListener([self] {
            if (auto* panel = self.get()) panel->ContinueToStartGame();
        });
    }
}

void PanelChooseLevel::OnDestroy() {
    // m_Listening is set only in OnStart, so a panel destroyed before that removes nothing.
    // HasInstance is asked first so that teardown does not reach for a dispatcher that no longer
    // exists.
    if (m_Listening && EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::ChooseItemSkill,
                                                   {this, &PanelChooseLevel::ChooseSkill});
}

void PanelChooseLevel::OnEnable() {
    // Cleared first so that a failed lookup leaves null, which Init and UpdateItemUnlock check,
    // and not the catalogue of an earlier opening.
    m_SkillData = nullptr;
    if (auto* data = DataCommon::s_Instance()) m_SkillData = data->GetSkinByType<SkillManager>();
    if (!m_SkillData) engine::Log::Warning("PanelChooseLevel: no skill catalogue, no skill can be chosen");
    Init();
    UpdateItemUnlock();
}

void PanelChooseLevel::Init() {
    auto& prefs = engine::Prefs::Get();
    // The stored level's band lights up again and a level of it is drawn anew.
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel,
                                          GameConfig::GetLevelBot() / GameConfig::NUM_OF_CPU_PER_LEVEL);

    m_ListSkillData.clear();
    // Without a catalogue the list stays empty, so entries is 0 and the shortage branch below is
    // not taken.
    if (auto* skills = m_SkillData.get()) m_ListSkillData = skills->Data();
    const size_t entries = m_ListSkillData.size();
    // With 3 items for 5 skills, items 0 to 2 get ids 0 to 2, and skills 3 and 4 have no item.
    // When there are enough items, their idSkill values are left as they are.
    if (listItemInit.size() < entries) {
        // Short of items: bind what there is, skill k to item k.
        engine::Log::Warning("PanelChooseLevel: " + std::to_string(listItemInit.size()) + " items for " +
                             std::to_string(entries) + " skills, the rest cannot be chosen");
        for (size_t k = 0; k < listItemInit.size(); ++k)
            if (auto* item = listItemInit[k].get()) item->idSkill = static_cast<int>(k);
    }
    for (auto& ref : listItemInit)
        if (auto* item = ref.get()) item->UpdateDataItem();

    const std::string stored = prefs.GetString(GameConfig::DATA_SKILL_CHOOSED);
    std::optional<ListSkillChoosed> parsed;
    if (!stored.empty()) {
        parsed = engine::json::FromJson<ListSkillChoosed>(stored);
        if (!parsed)
            engine::Log::Warning("PanelChooseLevel: \"SkillChoosed\" holds \"" + stored +
                                 "\", starting again from the first skill");
    }
    // A stored list that parses is taken even when it is empty: a player who removed the last
    // skill does not get the default back.
    if (parsed) {
        m_SkillChoosed = *parsed;
        for (int id : m_SkillChoosed.listSkillChoosed) SetSkill(id);
    } else {
        // Emptied first because ChooseSkill toggles: an id left from an earlier opening would be
        // removed, not added. ChooseSkill also stores the default.
        m_SkillChoosed = ListSkillChoosed();
        ChooseSkill(static_cast<int>(TypeSkill::SkillShoot));
    }
}

void PanelChooseLevel::UpdateItemUnlock() {
    SkillManager* skills = m_SkillData.get();
    if (!skills) return;
    for (size_t k = 0; k < listItemInit.size(); ++k) {
        ItemSkillBase* item = listItemInit[k].get();
        // Items already marked unlocked are skipped, so reopening the panel does not add them to
        // listItemSkill twice. The length check must come before IsUnlocked, as there may be more
        // items than skills.
        if (!item || item->isUnlocked || static_cast<int>(k) >= skills->Length()) continue;
        if (!skills->IsUnlocked(static_cast<int>(k))) continue;
        item->isUnlocked = true;
        item->UpdateDataItem();
        listItemSkill.push_back(item);
    }
}

void PanelChooseLevel::SetSkill(int _idSkill) {
    // There is no early exit: if several items carry the id, each one is highlighted.
    for (auto& ref : listItemSkill) {
        ItemSkillBase* item = ref.get();
        if (!item || item->idSkill != _idSkill) continue;
        engine::Log::Info("isCall");
        if (auto* img = item->imageChoose.get()) img->gameObject().SetActive(true);
    }
}

void PanelChooseLevel::ChooseSkill(const std::any& param) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The payload
    // must be exactly an int; a boxed TypeSkill would be rejected.
    const int* boxed = std::any_cast<int>(&param);
    if (!boxed) {
        engine::Log::Warning("PanelChooseLevel: a skill choice without a skill id");
        return;
    }
    const int id = *boxed;
    auto& list = m_SkillChoosed.listSkillChoosed;
    // Order matters, as the match shows its buttons in it. From 0, 2, 4, choosing 2 leaves 0, 4,
    // and choosing 2 again gives 0, 4, 2. A new id on a full list changes nothing.
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) {
        list.erase(it);
    } else if (static_cast<int>(list.size()) < GameConfig::MAX_SKILL_CHOOSE) {
        list.push_back(id);
        SetSkill(id);
    }
    engine::Log::Info("isCall1");
    SaveChoice();
}

void PanelChooseLevel::SaveChoice() {
    engine::Prefs::Get().SetString(GameConfig::DATA_SKILL_CHOOSED, engine::json::ToJson(m_SkillChoosed));
}

void PanelChooseLevel::ChooseLevel(int index) {
    EventDispatcher::Instance().PostEvent(EventID::ChooseLevel, index);
}

void PanelChooseLevel::RequestMatchInterstitial() {
    AdmobManager1::RequestIfNeeded();
    if (auto* ads = AdmobManager1::Instance()) ads->fullShow = true;
}

void PanelChooseLevel::ButtonVersus() {
    // With a set-up panel the match does not start here; that panel's play button calls
    // StartMatch.
    if (auto* setup = panelVersusSetup.get()) {
        setup->OpenPanel();
        return;
    }
    StartMatch(GameMode::Versus);
}

void PanelChooseLevel::ContinueToStartGame() {
    StartMatch(gameModeToStart);
}

void PanelChooseLevel::StartMatch(GameMode mode) {
    // The mode is stored before the scene load is requested, so the match can read it from
    // GameConfig.
    GameConfig::SetGameMode(mode);
    if (auto* sm = SoundManager::s_Instance()) {
        sm->PlayOnShoot(SoundType::MenuTap);
        sm->StopMusic();
    }
    RequestMatchInterstitial();
    // The loader is preferred; without one the scene is loaded by name through the engine, so the
    // match still starts.
    if (auto* loader = LoadSceneManager::s_Instance()) {
        loader->LoadScene(SceneEnum::Game);
        return;
    }
    engine::Log::Warning("PanelChooseLevel: no LoadSceneManager, loading \"Game\" directly");
    engine::Engine::Get().sceneManager().LoadScene(LoadSceneManager::SceneName(SceneEnum::Game));
}
