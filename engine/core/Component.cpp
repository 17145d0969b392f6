/*
 * Gives a component its own view of the engine: enabling goes through the current Engine, and
 * tasks and delayed calls are filed under this component as owner. That ownership lets the engine
 * stop them when the object is deactivated or destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_GameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    GameObject::HierarchyChanged();
    Engine* e = Engine::Current();
    // Before OnCreate only the flag changes; activation reads it later and decides whether to call
    // OnEnable.
    if (!e || !m_Created) return;
    if (enabled)
        e->EnableComponent(this);
    else
        e->DisableComponent(this);
}

TaskHandle Component::StartTask(FrameTask task) {
    // Like any frame task, it cannot run on an inactive object.
    if (!m_GameObject->activeInHierarchy() || m_Destroying) return {};
    return Engine::Get().tasks().Start(std::move(task), this);
}
void Component::StopTask(TaskHandle handle) {
    Engine::Get().tasks().Stop(handle);
}
void Component::StopAllTasks() {
    Engine::Get().tasks().StopAllOf(this);
}
bool Component::IsTaskRunning(TaskHandle handle) const {
    return Engine::Get().tasks().IsRunning(handle);
}
TaskHandle Component::Invoke(std::function<void()> fn, float delay) {
    if (m_Destroying) return {};  // it would call into a freed component
    // Unlike StartTask, this does not ask whether the object is active, so a call can be scheduled
    // on an inactive one.
    return Engine::Get().tasks().Invoke(std::move(fn), delay, 0, this);
}
TaskHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    if (m_Destroying) return {};
    return Engine::Get().tasks().Invoke(std::move(fn), delay, repeatRate, this);
}
void Component::CancelInvokes() {
    Engine::Get().tasks().CancelInvokesOf(this);
}

}  // namespace engine
