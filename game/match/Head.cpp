/*
 * Records which head a side uses and puts its sprite on the renderer.
 */
#include "game/match/Head.h"

void Head::SetInfo(const HeadData* headface, EnumsManager::FieldPlay field) {
    fieldPlay = static_cast<int>(field);
    m_Head = headface;
    if (auto* r = head.get(); r && headface && headface->Head()) r->sprite = headface->Head();
}
