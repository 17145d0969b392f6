#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// IRenderer on SDL_Renderer: quads and triangles through SDL_RenderGeometry (so rotation and
// mirroring are exact), SVGs rasterised at the size they are drawn (rounded up to a 32 px bucket
// so small size changes reuse a texture), text with SDL2_ttf, linear filtering.
// Draws into an output area of its target (the letterboxed 16:9 rectangle of a window, or the
// whole of an off-screen surface); all coordinates are relative to that area.
class SdlRenderer : public IRenderer {
  public:
    static constexpr int SIZE_BUCKET = 32;
    static constexpr int MAX_TEXTURE_SIDE = 4096;
    static constexpr size_t TEXT_CACHE_ENTRIES = 256;
    static constexpr size_t TEXTURE_BUDGET_BYTES = 256u << 20;

    // Draws with a window's renderer (not owned); presents in EndFrame.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Off-screen: a software renderer on its own surface (works with SDL_VIDEODRIVER=dummy).
    // Null (and a log line) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;

    // The output area inside the target, in target pixels (set by the platform on resize).
    void SetOutputArea(int x, int y, int width, int height);
    // Writes the last frame (the output area) as a PNG; false and a log line on failure.
    bool SaveFrame(const std::string& path);

    Vec2 OutputSize() const override;
    TextureId LoadTexture(const std::string& assetPath, int widthPx = 0, int heightPx = 0) override;
    Vec2 TextureSize(TextureId tex) const override;
    void BeginFrame(Color clear) override;
    void DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) override;
    void DrawTriangles(TextureId tex, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void DrawText(const std::string& text, float pixelSize, Vec2 position, TextAlign align, Color color,
                  float rotationDegrees = 0, Vec2 scale = {1, 1}) override;
    Vec2 MeasureText(const std::string& text, float pixelSize) override;
    void SetClip(const Rect* pixelsOrNull) override;
    void EndFrame() override;
    TextureId CreateLayer() override;
    void DestroyLayer(TextureId layer) override;
    bool BeginLayer(TextureId layer, Color clear) override;
    void EndLayer() override;
    void DrawLayer(TextureId layer) override;

    SDL_Renderer* sdlRenderer() const { return m_Renderer; }
    size_t textureBytes() const { return m_TextureBytes; }
    size_t rasterisedTextures() const;

  private:
    struct PathInfo {
        bool exists = false;
        bool svg = false;
        Vec2 natural;
    };
    struct Texture {
        std::string path;
        int bucket = 0;  // long side in pixels; 0 = natural size
        Vec2 natural;
        SDL_Texture* tex = nullptr;  // made on first draw
        bool failed = false;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    struct TextEntry {
        std::string key;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface);
    const PathInfo& Info(const std::string& path);
    SDL_Texture* Resolve(TextureId id);
    void Evict();
    TTF_Font* Font(int px);
    const TextEntry* TextTexture(const std::string& text, int px);
    bool DrawAxisAligned(SDL_Texture* t, const Vec2 corners[4], Rect uv, SDL_Color color);
    void FillArea();
    void Geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Surface = nullptr;  // off-screen target, owned with the renderer
    bool m_Present;
    int m_AreaX = 0, m_AreaY = 0, m_AreaW = 0, m_AreaH = 0;
    std::unordered_map<std::string, PathInfo> m_Paths;
    std::vector<Texture> m_Textures;                         // id - 1
    std::unordered_map<std::string, uint32_t> m_TextureIds;  // "path@bucket"
    size_t m_TextureBytes = 0;
    uint64_t m_Frame = 0;
    std::map<int, TTF_Font*> m_Fonts;
    bool m_FontFailed = false;
    std::list<TextEntry> m_TextLru;  // most recent first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> m_TextIndex;
    std::vector<SDL_Vertex> m_Scratch;
    std::unordered_map<uint32_t, SDL_Texture*> m_Layers;  // ids apart from the images'
    uint32_t m_NextLayer = 1;
    bool m_InLayer = false;
    bool m_FillPending = false;  // BeginFrame's fill of the area, not drawn yet
    Color m_PendingFill;
    bool m_TtfInitHere = false;
};

}  // namespace engine
