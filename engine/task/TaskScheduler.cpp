/*
 * Drives coroutine tasks and timed calls from two frame phases. Start runs a task to its first
 * wait, SetWait stores that wait in the task's promise, and later phases test it with Ready and
 * continue it with Resume. Stopping or finishing only marks an entry dead; Compact removes dead
 * entries once m_Depth is back at zero, so indices and running coroutines stay valid while task
 * code calls back in.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace detail {
void SetWait(FrameTask::promise_type& p, TaskWait wait, double seconds, std::function<bool()> until) {
    p.wait = wait;
    // The frame stamp lets Ready hold the task back for the rest of this frame: a zero-second wait
    // made in frame 10 resumes in frame 11 at the earliest.
    p.yieldFrame = Time::frameCount;
    if (wait == TaskWait::Seconds) p.resumeAt = Time::time + seconds;
    if (wait == TaskWait::UnscaledSeconds) p.resumeAt = Time::unscaledTime + seconds;
    p.until = std::move(until);
}
}  // namespace detail

TaskScheduler::~TaskScheduler() {
    Clear();
}

void TaskScheduler::Clear() {
    for (auto& t : m_Tasks)
        if (t.handle) t.handle.destroy();
    m_Tasks.clear();
    m_Invokes.clear();
}

TaskHandle TaskScheduler::Start(FrameTask task, Component* owner) {
    auto h = task.Release();
    if (!h) return {};
    uint64_t id = m_NextId++;
    m_Tasks.push_back({h, owner, id, false});
    Resume(m_Tasks.size() - 1);
    if (m_Depth == 0) Compact();
    return IsRunning({id}) ? TaskHandle{id} : TaskHandle{};
}

void TaskScheduler::Resume(size_t index) {
    // Copy: resuming may start tasks and grow the vector.
    FrameTask::Handle h = m_Tasks[index].handle;
    uint64_t id = m_Tasks[index].id;
    ++m_Depth;
    h.promise().wait = TaskWait::None;
    h.resume();
    --m_Depth;
    if (h.done()) {
        for (auto& t : m_Tasks)
            if (t.id == id) t.dead = true;
    }
}

// Only marks the entry, since a task may stop itself and its coroutine must not be destroyed while
// executing. It runs on to its next suspension and a later Compact frees it.
void TaskScheduler::Stop(TaskHandle handle) {
    if (!handle) return;
    for (auto& t : m_Tasks)
        if (t.id == handle.id) t.dead = true;
    for (auto& i : m_Invokes)
        if (i.id == handle.id) i.dead = true;
}

void TaskScheduler::StopAllOf(const Component* owner) {
    for (auto& t : m_Tasks)
        if (t.owner == owner) t.dead = true;
}

void TaskScheduler::CancelInvokesOf(const Component* owner) {
    for (auto& i : m_Invokes)
        if (i.owner == owner) i.dead = true;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (!handle) return false;
    for (const auto& t : m_Tasks)
        if (t.id == handle.id) return !t.dead;
    for (const auto& i : m_Invokes)
        if (i.id == handle.id) return !i.dead;
    return false;
}

TaskHandle TaskScheduler::Invoke(std::function<void()> fn, float delay, float repeat, Component* owner) {
    uint64_t id = m_NextId++;
    m_Invokes.push_back({std::move(fn), Time::time + delay, repeat, owner, id, false});
    return {id};
}

bool TaskScheduler::Ready(const FrameTask::promise_type& p, bool endOfFrame) const {
    // End-of-frame waits skip the frame check below, so a task that yields in the frame phase can
    // resume at the end of that same frame.
    if (endOfFrame) return p.wait == TaskWait::EndOfFrame;
    if (p.yieldFrame >= Time::frameCount) return false;  // waits begin counting on the next frame
    switch (p.wait) {
        case TaskWait::NextFrame:
            return true;
        case TaskWait::Seconds:
            return Time::time >= p.resumeAt;
        case TaskWait::UnscaledSeconds:
            return Time::unscaledTime >= p.resumeAt;
        case TaskWait::Until:
            return !p.until || p.until();
        default:
            return false;
    }
}

void TaskScheduler::RunFramePhase() {
    ++m_Depth;
    // Tasks started by a resumed one land past n; they have already had their first run.
    size_t n = m_Tasks.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_Tasks[i].dead) continue;
        if (Ready(m_Tasks[i].handle.promise(), false)) Resume(i);
    }
    size_t k = m_Invokes.size();
    for (size_t i = 0; i < k; ++i) {
        if (m_Invokes[i].dead || Time::time < m_Invokes[i].due) continue;
        auto fn = m_Invokes[i].fn;  // the call may add invokes
        // The next due time builds on the last one, not on the current time, so late frames add no
        // drift: due 2.0 with repeat 0.5 becomes 2.5 even if the frame came at 2.1. Doing this
        // before fn runs means a one-shot no longer counts as running inside its own call.
        if (m_Invokes[i].repeat > 0)
            m_Invokes[i].due += m_Invokes[i].repeat;
        else
            m_Invokes[i].dead = true;
        fn();
    }
    --m_Depth;
    if (m_Depth == 0) Compact();
}

void TaskScheduler::RunEndOfFramePhase() {
    ++m_Depth;
    size_t n = m_Tasks.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_Tasks[i].dead) continue;
        if (Ready(m_Tasks[i].handle.promise(), true)) Resume(i);
    }
    --m_Depth;
    if (m_Depth == 0) Compact();
}

void TaskScheduler::Compact() {
    for (auto& t : m_Tasks)
        if (t.dead && t.handle) {
            t.handle.destroy();
            t.handle = {};
        }
    std::erase_if(m_Tasks, [](const TaskEntry& t) { return t.dead; });
    std::erase_if(m_Invokes, [](const InvokeEntry& i) { return i.dead; });
}

}  // namespace engine
