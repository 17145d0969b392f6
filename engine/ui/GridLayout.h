#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Places the active children of its object in a grid of equal cells, row by row from the top-left
// corner of its rect. Children keep their pivot; anchors, size and position are set here.
class GridLayout : public Component {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit in the rect's width (at least one)
    Padding padding;

    // Writes the children's RectTransforms for a rect of the given width.
    void ApplyToChildren(float width);
    // Size the children need: for a content rect that should grow with them.
    Vec2 PreferredSize(float width) const;

  private:
    int ColumnCount(float width) const;
    int ActiveChildCount() const;
};

}  // namespace engine
