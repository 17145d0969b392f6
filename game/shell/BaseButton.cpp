#include "game/shell/BaseButton.h"

#include "engine/core/GameObject.h"
#include "game/shell/SoundManager.h"

void BaseButton::OnStart() {
    engine::Vec3 s = transform().localScale();
    m_SignScaleX = s.x > 0 ? 1 : -1;
    m_SignScaleY = s.y > 0 ? 1 : -1;
}

void BaseButton::OnPointerClick(const engine::PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    Click();
}

void BaseButton::OnPointerDown(const engine::PointerEventData& e) {
    // Nothing of its own on a press; the base keeps the pressed look.
    engine::Button::OnPointerDown(e);
}

void BaseButton::Click() {
    if (m_SoundClick)
        if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(m_SoundClick);
    Action();
    onClick.Invoke();
}

void BaseButton::PlayAnim() {
    if (!m_FinishedAnim) return;
    m_FinishedAnim = false;
    engine::Transform& t = transform();
    engine::Vec3 rest = t.localScale();
    // The tweens start from the squashed scale and spring back to the resting one on every pass.
    t.SetLocalScale({m_TargetScale * m_SignScaleX, m_TargetScale * m_SignScaleY, rest.z});
    engine::Ref<BaseButton> self(this);
    auto done = [self] {
        if (auto* b = self.get()) b->m_FinishedAnim = true;
    };
    m_AnimX = engine::Tween::ScaleX(t, rest.x, m_Duration)
                  .SetLoops(m_CountLoop, engine::LoopType::Restart)
                  .SetUpdate(true)
                  .OnComplete(done);
    m_AnimY = engine::Tween::ScaleY(t, rest.y, m_Duration)
                  .SetLoops(m_CountLoop, engine::LoopType::Restart)
                  .SetUpdate(true)
                  .OnComplete(done);
}
