#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which side each gamepad plays when two players share the machine: the first two pads seen
// claim slot 0 and slot 1; any further pad is ignored until a slot frees (its owner unplugged).
class PadSlots {
  public:
    static constexpr int SLOTS = 2;

    /// The slot of a pad, claiming the lowest free one on its first use; -1 when both are taken.
    int SlotOf(int32_t pad);
    /// The pad went away: its slot is free for the next pad that presses something.
    void Release(int32_t pad);

  private:
    std::array<int32_t, SLOTS> m_Owner{-1, -1};
};

}  // namespace engine
