/*
 * Resolves items in two steps: Find fetches a catalogue through DataCommon, then the getter takes
 * its current or indexed entry. A missing registry or catalogue gives null, so callers must test
 * the result.
 */
#include "game/match/SkinManager.h"

template <class Catalogue>
Catalogue* SkinManager::Find(engine::Ref<Catalogue>& cache) {
    DataCommon* data = DataCommon::s_Instance();
    // Overwritten even with null, so a catalogue that has gone is not served from the member.
    cache = data ? data->GetSkinByType<Catalogue>() : nullptr;
    return cache.get();
}

const HeadData* SkinManager::GetHeadByIndex(int index) {
    auto* c = Find(m_HeadData);
    if (!c) return nullptr;
    return index < 0 ? c->CurrentData() : c->GetData(index);
}

const ShoeData* SkinManager::GetShoeByIndex(int index) {
    auto* c = Find(m_ShoeData);
    if (!c) return nullptr;
    return index < 0 ? c->CurrentData() : c->GetData(index);
}

const BallData* SkinManager::GetBall() {
    auto* c = Find(m_BallData);
    return c ? c->CurrentData() : nullptr;
}

const StadiumData* SkinManager::GetStadium() {
    auto* c = Find(m_StadiumData);
    return c ? c->CurrentData() : nullptr;
}

const SkillData* SkinManager::GetSkill() {
    auto* c = Find(m_SkillData);
    return c ? c->CurrentData() : nullptr;
}
