#pragma once
#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Invoking works on a copy of the list, so
// a listener may add or remove listeners, or destroy the widget that owns the event.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // Accepts callables taking the event's arguments, or none (for handlers like `ButtonShop()`).
    template <class F>
    ListenerId AddListener(F&& f) {
        ListenerId id = m_NextId++;
        if constexpr (std::is_invocable_v<F&, Args...>)
            m_Listeners.push_back({id, Listener(std::forward<F>(f))});
        else
            m_Listeners.push_back({id, Listener([g = std::forward<F>(f)](Args...) mutable { g(); })});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_Listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }

    void Invoke(Args... args) const {
        auto copy = m_Listeners;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> m_Listeners;
    ListenerId m_NextId = 1;
};

}  // namespace engine
