#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// Cheap "is this component a T?" for GetComponent and friends. A dynamic_cast that misses walks the
// whole class hierarchy comparing type names, and the UI and the physics ask many such questions a
// frame. Every type asked about gets a small dense id; every concrete component type keeps the
// verdicts it has already been given, so each (concrete type, asked type) pair pays one
// dynamic_cast for the life of the process.
class ComponentType {
  public:
    static constexpr int kMaxIds = 256;  // past this, casts simply stay dynamic_casts

    // The record of the concrete type T (what AddComponent built).
    template <class T>
    static ComponentType* Of() {
        static ComponentType type;
        return &type;
    }
    // The dense id of a type being asked about.
    template <class T>
    static int Id() {
        static const int id = NextId();
        return id;
    }

    enum Verdict : uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };
    Verdict Get(int id) const {
        return id < kMaxIds ? static_cast<Verdict>(m_Verdicts[id].load(std::memory_order_relaxed)) : kUnknown;
    }
    void Set(int id, bool yes) {
        if (id < kMaxIds) m_Verdicts[id].store(yes ? kYes : kNo, std::memory_order_relaxed);
    }

  private:
    static int NextId();
    std::atomic<uint8_t> m_Verdicts[kMaxIds] = {};
};

// `c` as a T, or null; what dynamic_cast<T*>(c) gives, without its cost after the first time.
template <class T>
T* ComponentCast(Component* c);

}  // namespace engine
