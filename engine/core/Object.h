#pragma once
#include <memory>

namespace engine {

// Base of everything that lives in a scene. Its life token expires when it is destroyed, which is
// what makes every Ref to it read as empty from then on.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

  protected:
    template <class T>
    friend class Ref;
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};

// A weak handle to a scene object or component. Reads as empty once the target is destroyed, so a
// field that references another object never dangles across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p) {
        if (p) m_Life = static_cast<const Object*>(p)->m_Life;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_Ptr(o.m_Ptr), m_Life(o.m_Life) {}

    T* get() const { return m_Life.expired() ? nullptr : m_Ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    template <class U>
    friend class Ref;
    T* m_Ptr = nullptr;
    std::weak_ptr<int> m_Life;
};

}  // namespace engine
