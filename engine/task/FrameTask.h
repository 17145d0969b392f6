#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class TaskWait : uint8_t { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until };

// A routine that runs across frames: a C++20 coroutine owned by the component that starts it.
//   FrameTask Foo::Blink() { co_await WaitForSeconds(1); ... }
// Started with Component::StartTask, which runs it at once up to its first wait.
class FrameTask {
  public:
    struct promise_type {
        TaskWait wait = TaskWait::None;
        double resumeAt = 0;
        int64_t yieldFrame = 0;
        std::function<bool()> until;

        FrameTask get_return_object() {
            return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : m_Handle(h) {}
    FrameTask(FrameTask&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    ~FrameTask() {
        if (m_Handle) m_Handle.destroy();
    }
    Handle Release() { return std::exchange(m_Handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_Handle); }

  private:
    Handle m_Handle;
};

namespace detail {
// Records what the suspended task waits for; the scheduler reads it from the promise.
void SetWait(FrameTask::promise_type& p, TaskWait wait, double seconds, std::function<bool()> until);
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::SetWait(h.promise(), TaskWait::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsUnscaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::SetWait(h.promise(), TaskWait::UnscaledSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::SetWait(h.promise(), TaskWait::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::SetWait(h.promise(), TaskWait::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const {
        detail::SetWait(h.promise(), TaskWait::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

// Identifies a started task; empty when default-constructed.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
