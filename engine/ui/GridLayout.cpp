#include "engine/ui/GridLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayout::ColumnCount(float width) const {
    if (columns > 0) return columns;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    float inner = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor(inner / step)));
}

int GridLayout::ActiveChildCount() const {
    int n = 0;
    for (auto& ch : gameObject().children())
        if (ch->activeSelf() && ch->GetComponent<RectTransform>()) ++n;
    return n;
}

void GridLayout::ApplyToChildren(float width) {
    int cols = ColumnCount(width);
    int i = 0;
    for (auto& ch : gameObject().children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        ++i;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {
            padding.left + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
            -(padding.top + row * (cellSize.y + spacing.y)) - (1 - rt->pivot.y) * cellSize.y};
    }
}

Vec2 GridLayout::PreferredSize(float width) const {
    int n = ActiveChildCount();
    int cols = ColumnCount(width);
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(n, cols);
    float w = padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

}  // namespace engine
