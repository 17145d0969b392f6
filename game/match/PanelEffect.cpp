/*
 * Plays the celebration as one timed sequence each time the panel is enabled. Fireworks come from
 * the shared pool and each gets its own task to switch it off, while the banner grows, spins,
 * waits and shrinks before the panel closes.
 */
#include "game/match/PanelEffect.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/shell/PoolManager.h"

void PanelEffect::OnEnable() {
    StartTask(Celebrate());
}

engine::Vec3 PanelEffect::MakeRandomOffsetPosition() {
    // Only the last offset drawn stays in m_RandomPos; each anchor calls this anew, so the
    // fireworks scatter independently.
    m_RandomPos = {engine::Random::Range(-m_OffsetPos, m_OffsetPos),
                   engine::Random::Range(-m_OffsetPos, m_OffsetPos), 0};
    return m_RandomPos;
}

engine::FrameTask PanelEffect::DisableEffect(float waitTime, engine::Ref<engine::GameObject> objectTarget) {
    co_await engine::WaitForSeconds{waitTime};
    if (auto* go = objectTarget.get()) go->SetActive(false);
}

engine::FrameTask PanelEffect::Celebrate() {
    if (auto* pool = PoolManager::Instance.get())
        for (auto& anchor : effectsPosition)
            if (auto* a = anchor.get())
                if (auto* fx = pool->GetFreeObject(PoolObjectType::FireWorkEffect,
                                                   a->transform().position() + MakeRandomOffsetPosition()))
                    StartTask(DisableEffect(m_WaitTimeDisable, fx));
    // The callback below captures this copy and checks it again, since the tween starts outside
    // this block.
    engine::Ref<engine::GameObject> banner = imageGoal;
    if (auto* b = banner.get()) {
        b->transform().SetLocalScale({0, 0, 0});
        engine::Tween::Scale(b->transform(), {1, 1, 1}, m_TimeAnim).OnStart([banner, this] {
            if (auto* g = banner.get()) {
                g->transform().SetLocalEulerAngles({1, 1, 1});
                engine::Tween::LocalRotate(g->transform(), m_EulerRotation, m_TimeAnim,
                                           engine::RotateMode::FullAngle);
            }
        });
    }
    // Counted from the start of the growth: with the defaults the banner stands at full size for
    // about 0.7 s of this second.
    co_await engine::WaitForSeconds{m_TimeDelay};
    if (auto* b = banner.get()) engine::Tween::Scale(b->transform(), {0, 0, 0}, m_TimeAnim);
    // Lets the shrinking finish before the panel closes.
    co_await engine::WaitForSeconds{m_TimeAnim};
    ClosePanel();
}
