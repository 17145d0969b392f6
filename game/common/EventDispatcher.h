#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/common/Enums.h"

// Identifies a listener that is a free function or lambda, so it can be removed again.
struct ListenerToken {
    std::uint64_t value = 0;
    static ListenerToken New();
    bool operator==(const ListenerToken&) const = default;
};

// Publish/subscribe by EventID, one dispatcher for the run. Delivery is synchronous: PostEvent
// runs every listener of the id in registration order before it returns. Listeners registered
// during a post wait for the next post; listeners removed during a post are not called by it.
class EventDispatcher {
  public:
    using Function = std::function<void(const std::any&)>;

    // A listener: a member function of an object (equal for the same object and function), or a
    // function with a token (equal for the same token).
    class Callback {
      public:
        template <class T, class Method>
        Callback(T* object, Method T::*method);
        Callback(ListenerToken token, Function function) : m_Token(token), m_Function(std::move(function)) {}

        bool operator==(const Callback& other) const;
        void operator()(const std::any& argument) const { m_Function(argument); }
        // The object behind a member listener has been destroyed.
        bool Expired() const { return m_HasOwner && !m_Owner; }

      private:
        static constexpr size_t kMethodBytes = 32;
        const void* m_Object = nullptr;
        const std::type_info* m_MethodType = nullptr;
        std::array<unsigned char, kMethodBytes> m_Method{};
        bool (*m_SameMethod)(const unsigned char*, const unsigned char*) = nullptr;
        ListenerToken m_Token;
        Function m_Function;
        engine::Ref<engine::Object> m_Owner;
        bool m_HasOwner = false;
    };

    // Created on first use.
    static EventDispatcher& Instance();
    // The "still exists" test for listeners removing themselves while everything shuts down.
    static bool HasInstance();
    // Ends the dispatcher (shutdown, tests). Not from inside a listener.
    static void DestroyInstance();

    void RegisterListener(EventID id, Callback callback);
    // A lambda listener; keep the token to remove it.
    ListenerToken RegisterListener(EventID id, Function function);
    // Removes the callback's last registration for the id; nothing when it has none.
    void RemoveListener(EventID id, const Callback& callback);
    void RemoveListener(EventID id, ListenerToken token) { RemoveListener(id, Callback(token, nullptr)); }
    // Calls every listener of the id in registration order; the argument is one boxed value or none.
    void PostEvent(EventID id, const std::any& argument = {});

    int ListenerCount(EventID id) const;

    // The boxed argument as T. An enum also unboxes from a boxed int (the form some posters use);
    // anything else gives the fallback and a warning.
    template <class T>
    static T Unbox(const std::any& argument, T fallback = T{});

  private:
    struct Entry {
        Callback callback;
        bool removed = false;
    };
    static constexpr size_t kEventCount = static_cast<size_t>(EventID::Limit);

    std::deque<Entry>* ListFor(EventID id, const char* operation);
    void Compact();

    // A deque keeps an entry in place while a listener registers more of them mid-post.
    std::array<std::deque<Entry>, kEventCount> m_Listeners;
    int m_PostDepth = 0;
    bool m_HasRemoved = false;
};

template <class T, class Method>
EventDispatcher::Callback::Callback(T* object, Method T::*method) : m_Object(object) {
    using Pointer = Method T::*;
    static_assert(std::is_member_function_pointer_v<Pointer>, "a listener is a member function");
    static_assert(sizeof(Pointer) <= kMethodBytes);
    std::memcpy(m_Method.data(), &method, sizeof(Pointer));
    m_MethodType = &typeid(Pointer);
    m_SameMethod = [](const unsigned char* a, const unsigned char* b) {
        Pointer pa, pb;
        std::memcpy(&pa, a, sizeof(Pointer));
        std::memcpy(&pb, b, sizeof(Pointer));
        return pa == pb;
    };
    m_Function = [object, method](const std::any& argument) { (object->*method)(argument); };
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        m_Owner = engine::Ref<engine::Object>(static_cast<engine::Object*>(object));
        m_HasOwner = object != nullptr;
    }
}

template <class T>
T EventDispatcher::Unbox(const std::any& argument, T fallback) {
    if (const T* v = std::any_cast<T>(&argument)) return *v;
    if constexpr (std::is_enum_v<T>) {
        if (const int* i = std::any_cast<int>(&argument)) return static_cast<T>(*i);
    }
    engine::Log::Warning(std::string("EventDispatcher: event argument is ") +
                         (argument.has_value() ? "of another type" : "missing") + ", using the default");
    return fallback;
}
