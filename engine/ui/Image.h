#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over the element's rect, or a solid rectangle in `color` without one. A
// Filled image shows only `fillAmount` of itself: a horizontal or vertical bar, or a radial sweep
// (a cooldown shadow).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;  // fit the sprite's aspect inside the rect, centred

    void Draw(const UiDrawContext& ctx) override;

    // The radial sweep as a triangle fan in the rect's space: vertices[0] is the centre, the rest
    // run along the border (through the corners passed). Empty for an amount of 0.
    static void BuildRadialFill(const Rect& rect, const Rect& uv, float amount, int origin, bool clockwise,
                                std::vector<Vertex>& vertices);

  private:
    TextureId Texture(IRenderer& r, Vec2 pixelSize);
    Rect FittedRect(IRenderer& r, const Rect& rect);

    const IRenderer* m_Renderer = nullptr;  // compared only, to notice a new backend
    std::string m_TexPath;
    int m_TexW = -1, m_TexH = -1;
    TextureId m_Tex;
    std::string m_AspectPath;
    float m_Aspect = 0;
};

}  // namespace engine
