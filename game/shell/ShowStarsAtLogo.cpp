/*
 * Counts frame time up to a randomly drawn delay, switches on the star drawn along with it, then
 * draws the next delay and star.
 */
#include "game/shell/ShowStarsAtLogo.h"

#include "engine/core/Random.h"

void ShowStarsAtLogo::OnStart() {
    DrawNewValues();
}

void ShowStarsAtLogo::DrawNewValues() {
    m_RandomTime = engine::Random::Range(m_MinTime, m_MaxTime);
    const int count = static_cast<int>(m_Stars.size());
    int p = engine::Random::Range(0, count);
    if (p == m_RandomPosition) p = engine::Random::Range(0, count);  // one second chance only
    m_RandomPosition = p;
}

void ShowStarsAtLogo::OnUpdate() {
    m_CountTime += engine::Time::deltaTime;
    if (m_CountTime <= m_RandomTime) return;
    // With an empty list or a star that is gone nothing is shown, but the timer still restarts.
    if (m_RandomPosition >= 0 && m_RandomPosition < static_cast<int>(m_Stars.size()))
        if (auto* star = m_Stars[static_cast<size_t>(m_RandomPosition)].get()) star->SetActive(true);
    m_CountTime = 0;
    DrawNewValues();
}
