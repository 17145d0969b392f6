/*
 * Moves an object along its own x axis and wraps it between two world x bounds, while a separate
 * task fires an optional animation trigger. OnStart has to record the position first, since a wrap
 * takes y and z from it.
 */
#include "game/shell/MovementGameObject.h"

#include <cmath>

void MovementGameObject::OnStart() {
    m_Position = transform().position();
    StartTask(IEStartAnimation());
}

engine::FrameTask MovementGameObject::IEStartAnimation() {
    if (!animObject || triggerName.empty()) co_return;
    co_await engine::WaitForSeconds{startTime};
    if (auto* anim = animObject.get()) anim->SetTrigger(triggerName);
}

void MovementGameObject::OnUpdate() {
    // Along the object's own axes: a turned banner drifts the way it points.
    const float step = (isMoveRight ? 1.f : -1.f) * speed * engine::Time::deltaTime;
    engine::Vec3 move = m_VectorTrans * step;
    // Turns the step by the object's rotation: at 90 degrees a step of (1, 0) becomes (0, 1).
    if (const float degrees = transform().rotation(); degrees != 0) {
        const float rad = degrees * 3.14159265f / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        move = {move.x * c - move.y * s, move.x * s + move.y * c, move.z};
    }
    // One walk up the parents per frame: the world position and its way back to local.
    engine::Transform& t = transform();
    const engine::Affine2 parent = t.parent() ? t.parent()->WorldMatrix() : engine::Affine2{};
    const engine::Vec3 local = t.localPosition();
    float parentZ = 0;
    for (engine::Transform* q = t.parent(); q; q = q->parent()) parentZ += q->localPosition().z;
    engine::Vec3 p = engine::Vec3(parent.Apply(local.xy())) + move;
    // The 2D matrix carries only x and y, so depth is summed up the parents here and taken off
    // again when the local position is written.
    p.z = local.z + parentZ + move.z;
    if (p.x <= rangeLimit[0] || p.x >= rangeLimit[1]) {
        // With bounds -12 and 12, an x of 12.1 comes back at -12. Restoring y and z keeps a turned
        // object from climbing further on every pass.
        p.x = p.x <= rangeLimit[0] ? rangeLimit[1] : rangeLimit[0];
        p.y = m_Position.y;
        p.z = m_Position.z;
        m_Position.x = p.x;
    }
    const engine::Vec2 back = parent.Inverse().Apply(p.xy());
    t.SetLocalPosition({back.x, back.y, p.z - parentZ});
}
