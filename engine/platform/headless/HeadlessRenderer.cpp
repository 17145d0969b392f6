/*
 * Records draw calls instead of drawing them, and hands out texture ids with the pictures' own
 * sizes so layout code can run without a screen. LoadTexture fills a table that outlives frames,
 * while the draw methods append to a list that BeginFrame empties, so calls must be read before
 * the next frame begins.
 */
#include "engine/platform/headless/HeadlessRenderer.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/DecodedImages.h"
#include "engine/render/ImageInfo.h"

namespace engine {

TextureId HeadlessRenderer::LoadTexture(const std::string& assetPath, int widthPx, int heightPx) {
    loads.push_back(assetPath + "@" + std::to_string(widthPx) + "x" + std::to_string(heightPx));
    if (auto it = m_Ids.find(assetPath); it != m_Ids.end()) return {it->second};
    // A failed path stays failed for this renderer, even if the picture turns up later.
    if (m_Missing.count(assetPath)) return {};
    std::optional<Vec2> size;
    if (DecodedImages::IsMemoryPath(assetPath)) {
        if (auto picture = DecodedImages::Find(assetPath))
            size = Vec2{static_cast<float>(picture->width), static_cast<float>(picture->height)};
    } else {
        size = ImageInfo::NaturalSize(Assets::Path(assetPath));
    }
    if (!size) {
        m_Missing.insert(assetPath);
        Log::Warning("cannot load texture " + assetPath);
        return {};
    }
    m_Textures.push_back({assetPath, *size});
    // The id is the table position plus one: the first texture gets 1, and lookups subtract one
    // again. Entries are not removed, so an id keeps its meaning.
    uint32_t id = static_cast<uint32_t>(m_Textures.size());
    m_Ids.emplace(assetPath, id);
    return {id};
}

Vec2 HeadlessRenderer::TextureSize(TextureId tex) const {
    if (!tex || tex.id > m_Textures.size()) return {0, 0};
    return m_Textures[tex.id - 1].size;
}

const std::string& HeadlessRenderer::TexturePath(TextureId tex) const {
    static const std::string none;
    if (!tex || tex.id > m_Textures.size()) return none;
    return m_Textures[tex.id - 1].path;
}

// The reference points into m_Calls and is good only until the next Push or BeginFrame.
HeadlessRenderer::Call& HeadlessRenderer::Push(Kind kind) {
    Call& c = m_Calls.emplace_back();
    c.kind = kind;
    return c;
}

void HeadlessRenderer::BeginFrame(Color clear) {
    m_Calls.clear();
    m_Clear = clear;
    ++m_FramesBegun;
}

void HeadlessRenderer::DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) {
    Call& c = Push(Kind::Quad);
    c.texture = tex;
    c.texturePath = TexturePath(tex);
    for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
    c.uv = uv;
    c.color = tint;
}

void HeadlessRenderer::DrawTriangles(TextureId tex, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    Call& c = Push(Kind::Triangles);
    c.texture = tex;
    c.texturePath = TexturePath(tex);
    c.vertices = vertices;
    c.indices = indices;
}

void HeadlessRenderer::DrawText(const std::string& text, float pixelSize, Vec2 position, TextAlign align,
                                Color color, float rotationDegrees, Vec2 scale) {
    Call& c = Push(Kind::Text);
    c.text = text;
    c.pixelSize = pixelSize;
    c.position = position;
    c.align = align;
    c.color = color;
    c.rotation = rotationDegrees;
    c.scale = scale;
}

Vec2 HeadlessRenderer::MeasureText(const std::string& text, float pixelSize) {
    size_t chars = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++chars;  // count UTF-8 code points, not bytes
    // Five characters at 20 pixels measure 60 by 24. A line break counts as a character and adds
    // no height.
    return {0.6f * pixelSize * static_cast<float>(chars), 1.2f * pixelSize};
}

void HeadlessRenderer::SetClip(const Rect* pixelsOrNull) {
    Call& c = Push(Kind::Clip);
    // A null rectangle still leaves a Clip call, with no value in it, so tests can see the clip
    // being lifted.
    if (pixelsOrNull) c.clip = *pixelsOrNull;
}

// The pointers lead into m_Calls, so a later draw call or BeginFrame can leave them dangling;
// collect them once drawing is done.
std::vector<const HeadlessRenderer::Call*> HeadlessRenderer::CallsOf(Kind kind) const {
    std::vector<const Call*> out;
    for (const auto& c : m_Calls)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

}  // namespace engine
