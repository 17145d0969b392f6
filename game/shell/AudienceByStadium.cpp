/*
 * Animates a stadium crowd by swapping its sprites on a timer. OnStart copies looks and colours
 * from AudienceData and tints the shirts once; after that OnUpdate adds up frame time and calls
 * ChangeSprites whenever the interval has passed. One look index is shared by the whole crowd:
 * NextLookIndex moves it on between positions, so each draw depends on the one before.
 */
#include "game/shell/AudienceByStadium.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void AudienceByStadium::OnStart() {
    AudienceData* data = AudienceData::Instance();
    if (!data) {
        engine::Log::Warning("AudienceByStadium: no AudienceData in the scene, the crowd stays still");
        return;
    }
    m_ListAudienceSprite = data->GroupAudience();
    m_AudienceColor = data->AudienceColor();
    m_NumPosition = static_cast<int>(groupAudience.size());
    m_RandomColor = engine::Random::Range(0, static_cast<int>(m_AudienceColor.size()));
    ColorAudience();
}

void AudienceByStadium::ColorAudience() {
    // Must come before the lookup: with no colours the drawn index has no entry to point at.
    if (m_AudienceColor.empty()) return;
    const engine::Color color = m_AudienceColor[static_cast<size_t>(m_RandomColor)];
    for (const Audience& position : groupAudience) {
        engine::GameObject* go = position.audience.get();
        if (!go) continue;
        const auto& layers = go->children();
        // Starts at 1 and steps by 2: of five children, 1 and 3 are tinted and 0, 2 and 4 keep
        // their colour.
        for (size_t k = 1; k < layers.size(); k += 2)
            if (auto* sr = layers[k]->GetComponent<engine::SpriteRenderer>()) sr->color = color;
    }
}

void AudienceByStadium::OnUpdate() {
    m_CountTime += engine::Time::deltaTime;
    if (m_CountTime > m_TimeMinChangeSprite) {
        ChangeSprites();
        m_CountTime = 0;
    }
}

void AudienceByStadium::NextLookIndex(int groupLooks) {
    if (groupLooks < 2) return;  // a single look keeps the index drawn for the previous position
    int next;
    // Draws again until the index changes, so with two looks it simply alternates. The guard above
    // keeps this loop finite, since a lone look 0 could never differ from index 0.
    do {
        next = engine::Random::Range(0, groupLooks);
    } while (next == m_RandomIndex);
    m_RandomIndex = next;
}

void AudienceByStadium::ChangeSprites() {
    if (m_ListAudienceSprite.empty()) return;
    // The count is fixed at start, so positions added later stay still; the size check covers a
    // list that has shrunk since.
    for (int i = 0; i < m_NumPosition && i < static_cast<int>(groupAudience.size()); ++i) {
        const Audience& position = groupAudience[static_cast<size_t>(i)];
        // A group outside the data reads as group 0, as AudienceData hands it out.
        int id = position.idGroup;
        if (id < 0 || id >= static_cast<int>(m_ListAudienceSprite.size())) id = 0;
        const auto& looks = m_ListAudienceSprite[static_cast<size_t>(id)].audienceSprites;
        NextLookIndex(static_cast<int>(looks.size()));
        engine::GameObject* go = position.audience.get();
        // An index that a larger group drew does not fit a one-look group: that position keeps
        // its pictures rather than reading past its looks.
        if (!go || m_RandomIndex < 0 || m_RandomIndex >= static_cast<int>(looks.size())) continue;
        const auto& pictures = looks[static_cast<size_t>(m_RandomIndex)].layer;
        const auto& layers = go->children();
        for (size_t k = 0; k < layers.size() && k < pictures.size(); ++k)
            if (auto* sr = layers[k]->GetComponent<engine::SpriteRenderer>()) sr->sprite = pictures[k];
    }
}
