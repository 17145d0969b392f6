#include "game/shell/MovementGameObject.h"

#include <cmath>

void MovementGameObject::OnStart() {
    m_Position = transform().position();
    StartTask(IEStartAnimation());
}

engine::FrameTask MovementGameObject::IEStartAnimation() {
    if (!animObject || triggerName.empty()) co_return;
    co_await engine::WaitForSeconds(startTime);
    if (auto* anim = animObject.get()) anim->SetTrigger(triggerName);
}

void MovementGameObject::OnUpdate() {
    // Along the object's own axes: a turned banner drifts the way it points.
    const float step = (isMoveRight ? 1.f : -1.f) * speed * engine::Time::deltaTime;
    const float rad = transform().rotation() * 3.14159265f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    engine::Vec3 p = transform().position();
    p.x += (m_VectorTrans.x * c - m_VectorTrans.y * s) * step;
    p.y += (m_VectorTrans.x * s + m_VectorTrans.y * c) * step;
    p.z += m_VectorTrans.z * step;
    if (p.x <= rangeLimit[0] || p.x >= rangeLimit[1]) {
        p.x = p.x <= rangeLimit[0] ? rangeLimit[1] : rangeLimit[0];
        p.y = m_Position.y;
        p.z = m_Position.z;
        m_Position.x = p.x;
    }
    transform().SetPosition(p);
}
