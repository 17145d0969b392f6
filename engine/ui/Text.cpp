/*
 * Draws the label one line of text at a time. Draw splits the text, settles one size for the whole
 * block, places the first line by the vertical alignment and steps down from there. Each non-empty
 * line is drawn as shadow, outline and face, all turned and scaled with the element.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace engine {

void Text::Draw(const UiDrawContext& ctx) {
    Color c = EffectiveColor();
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    Vec2 scale = ctx.ElementScale();
    if (scale.x <= 1e-4f || scale.y <= 1e-4f) return;  // a panel opening from zero

    std::vector<std::string> lines;
    // Empty pieces are kept, so a blank line still takes up height: "a\n\nb" gives three lines,
    // and a trailing newline adds an empty last one.
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const Rect& r = ctx.rect;
    float size = fontSize;
    if (shrinkToFit && r.w > 0) {
        float widest = 0;  // output pixels at the set size, unscaled by the element
        for (const std::string& line : lines)
            widest = std::max(widest, ctx.renderer.MeasureText(line, fontSize * ctx.canvasScale).x);
        const float room = r.w * ctx.canvasScale;
        // Both widths are in output pixels, so the canvas scale cancels out: size 50 with a widest
        // line of 250 in a room of 200 gives 40.
        if (widest > room) size = fontSize * room / widest;
    }
    float lineHeight = size * lineSpacing;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float firstY;  // centre of the first line, local units, y up
    switch (verticalAlignment) {
        case VerticalAlign::Top:
            firstY = r.y + r.h - lineHeight * 0.5f;
            break;
        case VerticalAlign::Bottom:
            firstY = r.y + blockHeight - lineHeight * 0.5f;
            break;
        default:
            // Lifts the first line by half of what the other lines take: two lines of height 10 in
            // a rect from 0 to 100 are centred at 55 and 45.
            firstY = r.y + r.h * 0.5f + (blockHeight - lineHeight) * 0.5f;
            break;
    }
    float x = alignment == TextAlign::Left    ? r.x
              : alignment == TextAlign::Right ? r.x + r.w
                                              : r.x + r.w * 0.5f;
    float pixelSize = size * ctx.canvasScale;
    float rotation = ctx.ScreenRotation();
    Color effectTint = tint();

    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        Vec2 anchor{x, firstY - lineHeight * static_cast<float>(i)};
        auto drawAt = [&](Vec2 offset, Color col) {
            ctx.renderer.DrawText(lines[i], pixelSize, ctx.ToScreen(anchor + offset), alignment, col,
                                  rotation, scale);
        };
        // The order matters: what is drawn later covers what came before, so the face goes last.
        if (shadowColor) drawAt(shadowOffset, *shadowColor * effectTint);
        if (outlineColor) {
            float w = outlineWidth;
            for (Vec2 o : {Vec2{-w, -w}, Vec2{w, -w}, Vec2{-w, w}, Vec2{w, w}})
                drawAt(o, *outlineColor * effectTint);
        }
        drawAt({0, 0}, c);
    }
}

}  // namespace engine
