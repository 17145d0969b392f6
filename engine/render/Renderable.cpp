/*
 * Keeps the draw list: enabling appends the object, disabling or destroying it takes it out in
 * constant time through the index each entry stores of itself.
 */
#include "engine/render/Renderable.h"

namespace engine {
namespace {
uint64_t g_NextSerial = 1;
}  // namespace

std::vector<Renderable*>& Renderable::List() {
    static std::vector<Renderable*> list;
    return list;
}

Renderable::Renderable() : m_Serial(g_NextSerial++) {}

Renderable::~Renderable() {
    Unregister();
}

void Renderable::OnEnable() {
    if (m_Index != SIZE_MAX) return;
    auto& list = List();
    m_Index = list.size();
    list.push_back(this);
}

void Renderable::OnDisable() {
    Unregister();
}

void Renderable::Unregister() {
    if (m_Index == SIZE_MAX) return;
    // Swap-remove: the draw order comes from sorting, not from the list.
    auto& list = List();
    Renderable* last = list.back();
    list[m_Index] = last;
    // When this object is itself the last entry, this only writes its own index back, so m_Index
    // must be reset after it.
    last->m_Index = m_Index;
    list.pop_back();
    m_Index = SIZE_MAX;
}

}  // namespace engine
