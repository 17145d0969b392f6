/*
 * Keeps one list of listeners per event id and runs them synchronously when that event is posted.
 * Registering appends to the list, and a post walks it by index up to the length it had at the
 * start. While a post is running, nested ones included, removal only marks entries, and the
 * outermost post erases them at its end. The depth counter and the removed flag are shared by all
 * ids.
 */
#include "game/common/EventDispatcher.h"

#include <algorithm>

namespace {
EventDispatcher* s_Instance = nullptr;
}  // namespace

ListenerToken ListenerToken::New() {
    static std::uint64_t next = 0;
    return ListenerToken{++next};
}

bool EventDispatcher::Callback::operator==(const Callback& other) const {
    // New() counts from 1, which leaves 0 to mean no token; when either side has a token, the
    // tokens alone decide.
    if (m_Token.value != 0 || other.m_Token.value != 0) return m_Token == other.m_Token;
    // The types are compared before the bytes, because m_SameMethod reads both buffers as this
    // side's pointer type.
    return m_Object == other.m_Object && m_MethodType && other.m_MethodType &&
           *m_MethodType == *other.m_MethodType && m_SameMethod(m_Method.data(), other.m_Method.data());
}

EventDispatcher& EventDispatcher::Instance() {
    // Never destroyed by static teardown, so listeners destroyed late can still ask HasInstance.
    if (!s_Instance) s_Instance = new EventDispatcher();
    return *s_Instance;
}

bool EventDispatcher::HasInstance() {
    return s_Instance != nullptr;
}

void EventDispatcher::DestroyInstance() {
    delete s_Instance;
    s_Instance = nullptr;
}

std::deque<EventDispatcher::Entry>* EventDispatcher::ListFor(EventID id, const char* operation) {
    auto index = static_cast<size_t>(id);
    // A negative id wraps to a large size_t and is refused here too.
    if (index >= kEventCount) {
        engine::Log::Warning(std::string("EventDispatcher: ") + operation + " with unknown event id " +
                             std::to_string(static_cast<int>(id)));
        return nullptr;
    }
    return &m_Listeners[index];
}

void EventDispatcher::RegisterListener(EventID id, Callback callback) {
    if (auto* list = ListFor(id, "register")) list->push_back(Entry{std::move(callback)});
}

ListenerToken EventDispatcher::RegisterListener(EventID id, Function function) {
    ListenerToken token = ListenerToken::New();
    RegisterListener(id, Callback(token, std::move(function)));
    return token;
}

void EventDispatcher::RemoveListener(EventID id, const Callback& callback) {
    auto* list = ListFor(id, "remove");
    if (!list) return;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        // Skipping marked entries lets two removals during one post take out two registrations of
        // the same callback.
        if (it->removed || !(it->callback == callback)) continue;
        if (m_PostDepth > 0) {
            // The post in progress walks this list by index: mark now, erase once it is done.
            it->removed = true;
            m_HasRemoved = true;
        } else {
            // The base() of a reverse iterator points one past its element, so step once before
            // converting to erase this very entry.
            list->erase(std::next(it).base());
        }
        return;
    }
}

void EventDispatcher::PostEvent(EventID id, const std::any& argument) {
    auto* list = ListFor(id, "post");
    if (!list) return;
    const size_t count = list->size();
    ++m_PostDepth;
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = (*list)[i];
        if (entry.removed) continue;
        if (entry.callback.Expired()) {
            engine::Log::Warning("EventDispatcher: dropped a listener of event " +
                                 std::to_string(static_cast<int>(id)) + " whose object was destroyed");
            entry.removed = true;
            m_HasRemoved = true;
            continue;
        }
        entry.callback(argument);
    }
    if (--m_PostDepth == 0 && m_HasRemoved) Compact();
}

void EventDispatcher::Compact() {
    // A listener may have removed entries under other ids during the post, so the sweep covers all
    // the lists.
    for (auto& list : m_Listeners)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }),
                   list.end());
    m_HasRemoved = false;
}

int EventDispatcher::ListenerCount(EventID id) const {
    auto index = static_cast<size_t>(id);
    if (index >= kEventCount) return 0;
    const auto& list = m_Listeners[index];
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.removed; }));
}
