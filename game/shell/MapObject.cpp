/*
 * Draws on or off at each enable and applies it to one random entry; with an empty list only the
 * flag changes.
 */
#include "game/shell/MapObject.h"

#include "engine/core/Random.h"

void MapObject::OnEnable() {
    m_IsActive = engine::Random::Range(0, 2) == 0;
    if (listParticle.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(listParticle.size()));
    if (auto* go = listParticle[static_cast<size_t>(pick)].get()) go->SetActive(m_IsActive);
}
