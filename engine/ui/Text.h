#pragma once
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in the game font. fontSize is in canvas units and follows the canvas scale and the
// element's scale and rotation. Lines break at '\n' only.
class Text : public Graphic {
  public:
    enum class VerticalAlign { Top, Middle, Bottom };

    std::string text;  // UTF-8
    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    float lineSpacing = 1.15f;          // line height as a multiple of fontSize
    std::optional<Color> outlineColor;  // drawn around the glyphs when set
    float outlineWidth = 2;             // canvas units
    std::optional<Color> shadowColor;   // drawn under the glyphs when set
    Vec2 shadowOffset{2, -2};           // canvas units, y up
    // Set for texts that come from data (a headline, a name): a line wider than the rect draws
    // smaller until the widest line fits, rather than running past the box.
    bool shrinkToFit = false;

    void Draw(const UiDrawContext& ctx) override;
};

}  // namespace engine
