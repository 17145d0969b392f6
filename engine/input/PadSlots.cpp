/*
 * Gives each pad the lowest free slot, kept until Release; a new pad gets -1 when all are taken.
 */
#include "engine/input/PadSlots.h"

#include <cstddef>

namespace engine {

int PadSlots::SlotOf(int32_t pad) {
    // Checked first so that a known pad never claims a second slot.
    for (int i = 0; i < SLOTS; ++i)
        if (m_Owner[static_cast<size_t>(i)] == pad) return i;
    for (int i = 0; i < SLOTS; ++i)
        if (m_Owner[static_cast<size_t>(i)] < 0) {
            m_Owner[static_cast<size_t>(i)] = pad;
            return i;
        }
    return -1;
}

void PadSlots::Release(int32_t pad) {
    for (auto& owner : m_Owner)
        if (owner == pad) owner = -1;
}

}  // namespace engine
