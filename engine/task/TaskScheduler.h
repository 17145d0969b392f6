#pragma once
#include <functional>
#include <vector>

#include "engine/task/FrameTask.h"

namespace engine {

class Component;

// Runs frame tasks and delayed calls. Tasks belong to a component: the component stops them when
// its object is deactivated or destroyed.
class TaskScheduler {
  public:
    ~TaskScheduler();

    // Runs the task at once up to its first wait. Returns an empty handle if it finished already.
    TaskHandle Start(FrameTask task, Component* owner);
    void Stop(TaskHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(TaskHandle handle) const;

    // Calls fn after delay seconds of game time, then every `repeat` seconds if repeat > 0.
    TaskHandle Invoke(std::function<void()> fn, float delay, float repeat, Component* owner);
    void CancelInvokesOf(const Component* owner);

    // Frame phases, called by the engine loop.
    void RunFramePhase();
    void RunEndOfFramePhase();

    size_t TaskCount() const { return m_Tasks.size(); }
    void Clear();

  private:
    struct TaskEntry {
        FrameTask::Handle handle;
        Component* owner;
        uint64_t id;
        bool dead;
    };
    struct InvokeEntry {
        std::function<void()> fn;
        double due;
        float repeat;
        Component* owner;
        uint64_t id;
        bool dead;
    };
    bool Ready(const FrameTask::promise_type& p, bool endOfFrame) const;
    void Resume(size_t index);
    void Compact();

    std::vector<TaskEntry> m_Tasks;
    std::vector<InvokeEntry> m_Invokes;
    uint64_t m_NextId = 1;
    int m_Depth = 0;
};

}  // namespace engine
