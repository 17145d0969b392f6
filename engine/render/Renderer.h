#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A texture the renderer has loaded; 0 is "none" (draws untextured, in the tint colour).
struct TextureId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

struct Vertex {
    Vec2 position;  // output pixels, origin top-left
    Vec2 uv;
    Color color;
};

enum class TextAlign { Left, Center, Right };

// What every backend draws with. Coordinates are output pixels with the origin at the top-left.
// The SDL backend draws with the GPU (or into an off-screen surface); the headless one records.
class IRenderer {
  public:
    virtual ~IRenderer() = default;

    virtual Vec2 OutputSize() const = 0;
    // Loads an image from the assets (SVG rasterised at the given pixel size, 0 = natural size).
    // The same path and size give the same id; a missing file logs once and gives an empty id.
    virtual TextureId LoadTexture(const std::string& assetPath, int widthPx = 0, int heightPx = 0) = 0;
    // Natural size of the image in pixels (for SVG: its declared width and height).
    virtual Vec2 TextureSize(TextureId tex) const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // A textured quad: corners in output pixels in the order top-left, top-right, bottom-right,
    // bottom-left; uv is the source region (0..1).
    virtual void DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) = 0;
    // Indexed triangles (trails, particles, radial fills).
    virtual void DrawTriangles(TextureId tex, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // Text in the game font at a pixel size, anchored at its top-left/centre/right of `position`
    // horizontally and its vertical centre; rotation in degrees, clockwise on screen.
    virtual void DrawText(const std::string& text, float pixelSize, Vec2 position, TextAlign align,
                          Color color, float rotationDegrees = 0, Vec2 scale = {1, 1}) = 0;
    virtual Vec2 MeasureText(const std::string& text, float pixelSize) = 0;
    virtual void SetClip(const Rect* pixelsOrNull) = 0;
    virtual void EndFrame() = 0;

    // Layers: an off-screen picture the size of the output that draws can be sent into and that
    // is drawn back in one copy (what does not change is drawn once). A backend without them
    // gives an empty id, and the caller draws directly. A renderer frees its layers when it goes.
    virtual TextureId CreateLayer() { return {}; }
    virtual void DestroyLayer(TextureId /*layer*/) {}
    // Until EndLayer every draw goes into the layer, which starts filled with `clear`; false when
    // it cannot (the draws then go to the output as usual).
    virtual bool BeginLayer(TextureId /*layer*/, Color /*clear*/) { return false; }
    virtual void EndLayer() {}
    // Copies the layer over the whole output, replacing what is there.
    virtual void DrawLayer(TextureId /*layer*/) {}
};

}  // namespace engine
