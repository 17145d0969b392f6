#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: records every call of the current frame so tests can read what would have been
// drawn. Textures load from the assets folder (a missing file logs once and gives an empty id);
// one id per path whatever the size asked for, and every request is kept in `loads`.
class HeadlessRenderer : public IRenderer {
  public:
    enum class Kind { Quad, Triangles, Text, Clip };
    struct Call {
        Kind kind;
        TextureId texture;
        std::string_view texturePath;  // "" for untextured; stays valid as long as the renderer
        Vec2 corners[4];               // quads
        Rect uv;
        Color color;                   // tint or text colour
        std::vector<Vertex> vertices;  // triangles
        std::vector<int> indices;
        std::string text;
        float pixelSize = 0;
        Vec2 position;
        TextAlign align = TextAlign::Left;
        float rotation = 0;
        Vec2 scale{1, 1};
        std::optional<Rect> clip;
    };

    explicit HeadlessRenderer(Vec2 outputSize = {1280, 720}) : m_Size(outputSize) {}

    void SetOutputSize(Vec2 size) { m_Size = size; }
    Vec2 OutputSize() const override { return m_Size; }
    TextureId LoadTexture(const std::string& assetPath, int widthPx = 0, int heightPx = 0) override;
    Vec2 TextureSize(TextureId tex) const override;
    const std::string& TexturePath(TextureId tex) const;

    void BeginFrame(Color clear) override;
    void DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) override;
    void DrawTriangles(TextureId tex, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void DrawText(const std::string& text, float pixelSize, Vec2 position, TextAlign align, Color color,
                  float rotationDegrees = 0, Vec2 scale = {1, 1}) override;
    // A fixed-width estimate (0.6 em per character, 1.2 em high) so layouts are repeatable.
    Vec2 MeasureText(const std::string& text, float pixelSize) override;
    void SetClip(const Rect* pixelsOrNull) override;
    void EndFrame() override { ++m_FramesEnded; }

    // The calls since the last BeginFrame.
    const std::vector<Call>& calls() const { return m_Calls; }
    std::vector<const Call*> CallsOf(Kind kind) const;
    Color clearColor() const { return m_Clear; }
    int framesBegun() const { return m_FramesBegun; }
    int framesEnded() const { return m_FramesEnded; }
    std::vector<std::string> loads;  // "path@WxH", every LoadTexture call

  private:
    struct Texture {
        std::string path;
        Vec2 size;
    };
    Call& Push(Kind kind);
    Vec2 m_Size;
    std::vector<Call> m_Calls;
    std::vector<Texture> m_Textures;
    std::unordered_map<std::string, uint32_t> m_Ids;
    std::unordered_set<std::string> m_Missing;
    Color m_Clear = Color::Black();
    int m_FramesBegun = 0, m_FramesEnded = 0;
};

}  // namespace engine
