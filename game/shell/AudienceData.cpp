/*
 * Looks up a crowd group by index; the returned pointer refers into the vector itself, so resizing
 * that list invalidates it.
 */
#include "game/shell/AudienceData.h"

const GroupsAudienceSprite* AudienceData::GetDataAudience(int index) const {
    if (groupAudienceSprite.empty()) return nullptr;
    if (index < 0 || index >= GetLength()) index = 0;
    return &groupAudienceSprite[static_cast<size_t>(index)];
}
