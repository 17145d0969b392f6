#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/common/TSingleton.h"

// One look of a crowd group: a picture per child layer of a crowd position, in child order.
struct AudienceSprite {
    std::vector<engine::SpriteRef> layer;
};

// The alternative looks of one crowd group; the crowd swaps between them.
struct GroupsAudienceSprite {
    std::vector<AudienceSprite> audienceSprites;
};

// The crowd's pictures and shirt colours for the scene's stadium, read by every crowd at its start.
class AudienceData : public TSingleton<AudienceData> {
  public:
    std::vector<GroupsAudienceSprite> groupAudienceSprite;
    std::vector<engine::Color> audienceColor;

    const std::vector<GroupsAudienceSprite>& GroupAudience() const { return groupAudienceSprite; }
    const std::vector<engine::Color>& AudienceColor() const { return audienceColor; }

    // The group at index, group 0 for an index outside the list; null only without any group.
    const GroupsAudienceSprite* GetDataAudience(int index) const;
    int GetLength() const { return static_cast<int>(groupAudienceSprite.size()); }
};
