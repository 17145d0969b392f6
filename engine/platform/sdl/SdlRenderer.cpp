/*
 * Draws textured quads, triangles, text and off-screen layers through SDL's 2D renderer, into a
 * window or a memory surface, and can save the picture as a PNG. A frame runs from BeginFrame
 * through the draws to EndFrame, in pixels relative to the output area. Loading a texture only
 * hands out an id; Resolve decodes the pixels at the first draw, and Evict drops long-unused ones
 * by comparing their last frame with the frame counter. Text has its own cache, one texture per
 * string and pixel size. The clear colour is put off until something needs it, so a new draw
 * method must call FillArea first, as the present ones do.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/DecodedImages.h"
#include "engine/render/ImageInfo.h"

namespace engine {
namespace {

// Clamps before scaling, because a channel of 1.2 would become 306 and wrap round to 50 in a
// Uint8. A channel of 0.5 gives 127.5, which rounds to 128.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Goes up to the next multiple of SIZE_BUCKET, so an image is shrunk rather than enlarged when
// shown, and nearby sizes share one texture: 2.1 and 2.9 buckets both give 3. The result is at
// least one bucket and at most MAX_TEXTURE_SIDE.
int RoundUpToBucket(float px) {
    int n = static_cast<int>(std::ceil(px / SdlRenderer::SIZE_BUCKET)) * SdlRenderer::SIZE_BUCKET;
    return std::clamp(n, SdlRenderer::SIZE_BUCKET, SdlRenderer::MAX_TEXTURE_SIDE);
}

}  // namespace

// Borrows the renderer: the destructor does not destroy it, so it must outlive this object, whose
// textures belong to it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr) {}

// The surface decides two things: with one, this object owns both it and the renderer and has
// nothing to present; without one, it draws to a window that the caller owns.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : m_Renderer(renderer), m_Surface(ownedSurface), m_Present(ownedSurface == nullptr) {
    // SDL reads this hint when a texture is created. Image and text textures also set their own
    // scale mode, but layers do not and depend on it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = 0, h = 0;
    if (m_Renderer) {
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    }
    // With a null renderer both sizes are still 0 here, and SetOutputArea raises them to 1.
    SetOutputArea(0, 0, w, h);
    // SDL_ttf counts its users, so each renderer holds one start.
    if (TTF_Init() == 0)
        m_TtfInitHere = true;
    else
        Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

// The software renderer draws straight into the surface's memory, which is why SaveFrame can write
// that surface without reading pixels back. Returns null, after logging, when any step fails.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("off-screen renderer needs a positive size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("cannot create off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("cannot create software renderer: ") + SDL_GetError());
        // No SdlRenderer owns the surface yet, so it has to be freed by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

// The order matters: textures go before their renderer, which would otherwise free them first and
// leave these pointers dangling; the renderer goes before the surface it draws into; fonts close
// before SDL_ttf stops.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, tex] : m_Layers) SDL_DestroyTexture(tex);
    for (auto& t : m_Textures)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& e : m_TextLru)
        if (e.tex) SDL_DestroyTexture(e.tex);
    for (auto& [px, font] : m_Fonts) TTF_CloseFont(font);
    if (m_Surface) {
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Surface);
    }
    if (m_TtfInitHere) TTF_Quit();
}

// Only stores the numbers; the viewport follows at the next BeginFrame or EndLayer. Sides are kept
// at 1 or more so that a collapsed window still gives a valid viewport and layer size. Layers made
// earlier keep their old size.
void SdlRenderer::SetOutputArea(int x, int y, int width, int height) {
    m_AreaX = x;
    m_AreaY = y;
    m_AreaW = std::max(width, 1);
    m_AreaH = std::max(height, 1);
}

Vec2 SdlRenderer::OutputSize() const {
    return {static_cast<float>(m_AreaW), static_cast<float>(m_AreaH)};
}

// ---- textures ----------------------------------------------------------------------------------

const SdlRenderer::PathInfo& SdlRenderer::Info(const std::string& path) {
    // The result is remembered whether or not the image was found, so a missing file is looked up
    // and warned about once. A path that was missing at its first lookup stays missing here even
    // if the image turns up later.
    auto [it, added] = m_Paths.try_emplace(path);
    if (!added) return it->second;
    PathInfo& info = it->second;
    if (DecodedImages::IsMemoryPath(path)) {
        if (auto picture = DecodedImages::Find(path)) {
            info.exists = true;
            info.natural = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
        }
        return info;
    }
    std::string full = Assets::Path(path);
    info.svg = ImageInfo::IsSvg(path);
    // Tried first because reading a header is much cheaper than decoding the image.
    if (auto size = ImageInfo::NaturalSize(full)) {
        info.exists = true;
        info.natural = *size;
    } else if (SDL_Surface* s = IMG_Load(full.c_str())) {
        // A format whose header we do not read: decode once for its size.
        info.exists = true;
        info.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
    } else {
        Log::Warning("cannot load texture " + path);
    }
    return info;
}

// Registers the image without decoding it, so loading many that are never drawn costs little.
// Asking again for the same path and bucket returns the same id. Images that are not SVG stay at
// bucket 0 and share one entry whatever size is asked for.
TextureId SdlRenderer::LoadTexture(const std::string& assetPath, int widthPx, int heightPx) {
    const PathInfo& info = Info(assetPath);
    if (!info.exists) return {};
    int bucket = 0;
    if (info.svg && (widthPx > 0 || heightPx > 0) && info.natural.x > 0 && info.natural.y > 0) {
        // One scale for both sides (the rasteriser keeps the aspect); the long side is the key.
        float scale = std::max(widthPx / info.natural.x, heightPx / info.natural.y);
        bucket = RoundUpToBucket(std::max(info.natural.x, info.natural.y) * scale);
    }
    std::string key = assetPath + "@" + std::to_string(bucket);
    if (auto it = m_TextureIds.find(key); it != m_TextureIds.end()) return {it->second};
    Texture t;
    t.path = assetPath;
    t.bucket = bucket;
    t.natural = info.natural;
    m_Textures.push_back(std::move(t));
    // Ids are the index plus one, which keeps 0 for "no texture". Entries are not removed, even on
    // eviction, so an id stays good for the renderer's lifetime.
    uint32_t id = static_cast<uint32_t>(m_Textures.size());
    m_TextureIds.emplace(std::move(key), id);
    return {id};
}

// Gives the image's natural size, not the size it was rasterised at, so layout does not depend on
// the bucket.
Vec2 SdlRenderer::TextureSize(TextureId tex) const {
    if (!tex || tex.id > m_Textures.size()) return {0, 0};
    return m_Textures[tex.id - 1].natural;
}

// Counts entries that hold pixels now; those not drawn yet, evicted or failed are left out.
size_t SdlRenderer::rasterisedTextures() const {
    return static_cast<size_t>(
        std::count_if(m_Textures.begin(), m_Textures.end(), [](auto& t) { return t.tex; }));
}

// Turns an id into an SDL texture, decoding it on first use or after an eviction. Null means no
// id, an unknown id or a failed image.
SDL_Texture* SdlRenderer::Resolve(TextureId id) {
    if (!id || id.id > m_Textures.size()) return nullptr;
    Texture& t = m_Textures[id.id - 1];
    // Stamped before decoding, so the Evict call below cannot throw out the texture that is about
    // to be returned.
    t.lastUsed = m_Frame;
    // A failure is final: without the flag a broken image would be decoded and logged again at
    // each draw.
    if (t.tex || t.failed) return t.tex;
    std::string full = Assets::Path(t.path);
    SDL_Surface* surface = nullptr;
    if (DecodedImages::IsMemoryPath(t.path)) {
        if (auto picture = DecodedImages::Find(t.path)) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                SDL_LockSurface(surface);
                // Copied row by row because SDL may pad the surface's rows, making its pitch
                // larger than width * 4, while the source rows are packed.
                for (int y = 0; y < picture->height; ++y)
                    std::memcpy(
                        static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        picture->rgba.data() + static_cast<size_t>(y) * picture->width * 4,
                        static_cast<size_t>(picture->width) * 4);
                SDL_UnlockSurface(surface);
            }
        }
    } else if (ImageInfo::IsSvg(t.path)) {
        if (SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb")) {
            bool wide = t.natural.x >= t.natural.y;
            // Only the long side is given; a 0 lets SDL_image work out the other from the aspect.
            // A 100x50 image with bucket 512 asks for 512 by 0 and comes out 512x256. Bucket 0
            // passes two zeros, which means the natural size.
            int w = t.bucket == 0 ? 0 : (wide ? t.bucket : 0), h = t.bucket == 0 ? 0 : (wide ? 0 : t.bucket);
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(full.c_str());
    }
    if (!surface) {
        t.failed = true;
        Log::Warning("cannot decode texture " + t.path + ": " + IMG_GetError());
        return nullptr;
    }
    t.tex = SDL_CreateTextureFromSurface(m_Renderer, surface);
    // Counted at 4 bytes a pixel whatever the real format. Evict subtracts this same figure, so
    // the running total stays balanced.
    t.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!t.tex) {
        t.failed = true;
        Log::Warning("cannot create texture " + t.path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    m_TextureBytes += t.bytes;
    if (m_TextureBytes > TEXTURE_BUDGET_BYTES) Evict();
    return t.tex;
}

// Runs when a new texture takes the total over the budget. If this frame's textures alone exceed
// it, the total stays over, since none of them may go.
void SdlRenderer::Evict() {
    // Least recently drawn first; what this frame uses stays. An evicted id rasterises again.
    std::vector<Texture*> order;
    for (auto& t : m_Textures)
        if (t.tex && t.lastUsed < m_Frame) order.push_back(&t);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->lastUsed < b->lastUsed; });
    for (Texture* t : order) {
        // Stops at three quarters rather than just under the limit, so the next few new textures
        // do not each set off another sort and sweep.
        if (m_TextureBytes <= TEXTURE_BUDGET_BYTES * 3 / 4) break;
        SDL_DestroyTexture(t->tex);
        // Null with `failed` still false is what makes Resolve decode the image again at its next
        // draw.
        t->tex = nullptr;
        m_TextureBytes -= t->bytes;
    }
}

// ---- drawing -----------------------------------------------------------------------------------

void SdlRenderer::BeginFrame(Color clear) {
    // From here on, textures last drawn in the previous frame count as old and may be evicted.
    ++m_Frame;
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);  // the letterbox bars
    SDL_RenderClear(m_Renderer);
    SDL_Rect area{m_AreaX, m_AreaY, m_AreaW, m_AreaH};
    // Moves the origin to the area's top-left corner, so draws need no letterbox offset and cannot
    // spill onto the bars.
    SDL_RenderSetViewport(m_Renderer, &area);
    // Filled by the first draw, unless that is a layer covering the whole area anyway.
    m_PendingFill = clear;
    m_FillPending = true;
}

// Does its work once a frame, however many draws call it. Inside a layer it leaves the fill
// pending, because the current target is then the layer and not the output area.
void SdlRenderer::FillArea() {
    if (!m_FillPending || m_InLayer) return;
    m_FillPending = false;
    SDL_Color c = ToSdl(m_PendingFill);
    // Without blending, a translucent clear colour replaces the black beneath instead of mixing
    // with it. Blending is switched back on afterwards because untextured quads rely on it.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (SDL_RenderGeometry(m_Renderer, tex, v, nv, idx, ni) != 0) {
        // One flag for the whole process, so a failure that repeats every frame is logged once.
        static bool warned = false;
        if (!warned) Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        warned = true;
    }
}

// Returns true when the quad is dealt with, including when there is nothing to see, and false when
// the caller must use triangles. Corners run top-left, top-right, bottom-right, bottom-left; a
// quad turned by 90 degrees fails the test, since its first two corners no longer share a y.
bool SdlRenderer::DrawAxisAligned(SDL_Texture* t, const Vec2 c[4], Rect uv, SDL_Color color) {
    // An upright quad (mirrored or not) is a plain scaled copy: several times faster than
    // triangles in the software renderer, and the same picture.
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
        return false;
    // Mirrored quads have their corners swapped, so position and size are normalised here and the
    // mirroring comes back as a flip. Corners at x 30 and 10 give x 10, width 20 and a horizontal
    // flip.
    SDL_FRect dst{std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::fabs(c[1].x - c[0].x),
                  std::fabs(c[3].y - c[0].y)};
    if (dst.w < 0.5f || dst.h < 0.5f) return true;
    if (!t) {
        SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_Renderer, &dst);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Converts the 0..1 uv rectangle to whole texels: x 0.25 and width 0.5 on a 128-wide texture
    // become 32 and 64. A part that rounds to nothing is skipped.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                 static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = (c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) | (c[3].y < c[0].y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopyExF(m_Renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Colour and alpha modulation belong to the texture, not to the one copy, so they are put back
    // to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void SdlRenderer::DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) {
    FillArea();
    // Resolved before the alpha test, so an image fading in from alpha 0 is already decoded, and
    // kept from eviction, while still invisible. An empty id gives a null texture and a plain
    // coloured quad.
    SDL_Texture* t = Resolve(tex);
    if (tex && !t) return;  // a texture that failed to load draws nothing, not a coloured box
    SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    if (DrawAxisAligned(t, corners, uv, c)) return;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    SDL_Vertex v[4] = {{{corners[0].x, corners[0].y}, c, {u0, v0}},
                       {{corners[1].x, corners[1].y}, c, {u1, v0}},
                       {{corners[2].x, corners[2].y}, c, {u1, v1}},
                       {{corners[3].x, corners[3].y}, c, {u0, v1}}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(t, v, 4, kIdx, 6);
}

void SdlRenderer::DrawTriangles(TextureId tex, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    FillArea();
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = Resolve(tex);
    if (tex && !t) return;
    const int n = static_cast<int>(vertices.size());
    // One bad index rejects the whole call, so a mesh is never drawn in part.
    for (int i : indices)
        if (i < 0 || i >= n) {
            Log::Warning("DrawTriangles: index out of range");
            return;
        }
    // A member, so its memory is reused from call to call.
    m_Scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& s = vertices[i];
        m_Scratch[i] = {{s.position.x, s.position.y}, ToSdl(s.color), {s.uv.x, s.uv.y}};
    }
    Geometry(t, m_Scratch.data(), n, indices.data(), static_cast<int>(indices.size()));
}

// ---- text --------------------------------------------------------------------------------------

TTF_Font* SdlRenderer::Font(int px) {
    // Sizes already open are looked up before the failure flag, so they go on working after
    // another size fails to open. Fonts stay open until the destructor.
    if (auto it = m_Fonts.find(px); it != m_Fonts.end()) return it->second;
    if (m_FontFailed) return nullptr;
    TTF_Font* f = TTF_OpenFont(PITCHSIDE_FONT, px);
    if (!f) {
        m_FontFailed = true;
        Log::Error(std::string("cannot open font ") + PITCHSIDE_FONT + ": " + TTF_GetError());
        return nullptr;
    }
    m_Fonts[px] = f;
    return f;
}

// Keeps the list in order of use, newest first, with the index pointing into it. The returned
// entry may be dropped by a later call, so use it at once and do not store it.
const SdlRenderer::TextEntry* SdlRenderer::TextTexture(const std::string& text, int px) {
    // Rendered white and tinted per draw, so fades and colour changes reuse one texture.
    std::string key = std::to_string(px) + "\x1f" + text;
    if (auto it = m_TextIndex.find(key); it != m_TextIndex.end()) {
        // Splicing moves the node without invalidating iterators, so the index needs no update.
        m_TextLru.splice(m_TextLru.begin(), m_TextLru, it->second);
        return &*it->second;
    }
    TTF_Font* font = Font(px);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Warning(std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    TextEntry e;
    e.key = key;
    e.w = s->w;
    e.h = s->h;
    e.tex = SDL_CreateTextureFromSurface(m_Renderer, s);
    SDL_FreeSurface(s);
    if (!e.tex) return nullptr;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    m_TextLru.push_front(std::move(e));
    m_TextIndex[key] = m_TextLru.begin();
    while (m_TextLru.size() > TEXT_CACHE_ENTRIES) {
        SDL_DestroyTexture(m_TextLru.back().tex);
        // Erased before the pop, because the key is stored in the entry being removed.
        m_TextIndex.erase(m_TextLru.back().key);
        m_TextLru.pop_back();
    }
    return &m_TextLru.front();
}

void SdlRenderer::DrawText(const std::string& text, float pixelSize, Vec2 position, TextAlign align,
                           Color color, float rotationDegrees, Vec2 scale) {
    FillArea();
    if (text.empty() || pixelSize <= 0 || scale.x == 0 || scale.y == 0) return;
    // Rasterise at the size shown so scaled-up text stays sharp.
    float shown = pixelSize * std::max(std::fabs(scale.x), std::fabs(scale.y));
    int px = std::clamp(static_cast<int>(std::lround(shown)), 1, 512);
    const TextEntry* e = TextTexture(text, px);
    if (!e) return;
    float k = pixelSize / static_cast<float>(px);
    float w = e->w * k * std::fabs(scale.x), h = e->h * k * std::fabs(scale.y);
    // `position` is the left edge, middle or right edge by alignment, and the vertical middle in
    // every case. It is also the point the text turns about.
    float x0 = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w * 0.5f : -w;
    float x1 = x0 + w, y0 = -h * 0.5f, y1 = h * 0.5f;
    // A negative scale mirrors the texture coordinates while the box keeps its place, so mirrored
    // text still aligns to the same side.
    float u0 = scale.x < 0 ? 1.f : 0.f, u1 = 1.f - u0, v0 = scale.y < 0 ? 1.f : 0.f, v1 = 1.f - v0;
    float r = rotationDegrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // y points down, so this turns clockwise on screen.
    auto at = [&](float x, float y) {
        return SDL_FPoint{position.x + x * cs - y * sn, position.y + x * sn + y * cs};
    };
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {{at(x0, y0), c, {u0, v0}},
                       {at(x1, y0), c, {u1, v0}},
                       {at(x1, y1), c, {u1, v1}},
                       {at(x0, y1), c, {u0, v1}}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(e->tex, v, 4, kIdx, 6);
}

// Gives the size before any DrawText scale. Fonts open at whole pixels and k restores the
// fraction: at 10.4 the font is 10, k is 1.04, and a measured width of 50 becomes 52.
Vec2 SdlRenderer::MeasureText(const std::string& text, float pixelSize) {
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    TTF_Font* font = Font(px);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return {0.6f * pixelSize * text.size(), 1.2f * pixelSize};
    float k = pixelSize / static_cast<float>(px);
    return {w * k, h * k};
}

void SdlRenderer::SetClip(const Rect* pixelsOrNull) {
    FillArea();  // the fill is never clipped
    if (!pixelsOrNull) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const Rect& p = *pixelsOrNull;
    // Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 5 covers 10 to
    // 16.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    int x1 = static_cast<int>(std::ceil(p.x + p.w)), y1 = static_cast<int>(std::ceil(p.y + p.h));
    // An empty clip must hide everything; SDL reads a 0-size rect as "no clip".
    SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    // A single pixel outside the area, where nothing can be drawn. Negative sizes were raised to 0
    // above and end up here too.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void SdlRenderer::EndFrame() {
    // Gives a frame in which nothing was drawn its clear colour.
    FillArea();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    if (m_Present)
        SDL_RenderPresent(m_Renderer);
    else
        SDL_RenderFlush(m_Renderer);
}

// ---- layers ------------------------------------------------------------------------------------

TextureId SdlRenderer::CreateLayer() {
    // An empty id tells the caller to draw without a layer.
    if (!SDL_RenderTargetSupported(m_Renderer)) return {};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_Renderer, &info);
    Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0]
                                                 : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    // Sized to the output area as it is now. After a resize DrawLayer stretches the old picture,
    // so layers should be made again.
    SDL_Texture* t = SDL_CreateTexture(m_Renderer, format, SDL_TEXTUREACCESS_TARGET, m_AreaW, m_AreaH);
    if (!t) {
        Log::Warning(std::string("cannot create a layer, drawing directly: ") + SDL_GetError());
        return {};
    }
    // Makes DrawLayer overwrite what is beneath, which is what lets it skip the pending fill.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    // Layer ids are numbered apart from texture ids, so they work only with the layer methods;
    // DrawQuad would look the number up among the images.
    uint32_t id = m_NextLayer++;
    m_Layers[id] = t;
    return {id};
}

void SdlRenderer::DestroyLayer(TextureId layer) {
    // An unknown or already destroyed id is ignored.
    if (auto it = m_Layers.find(layer.id); it != m_Layers.end()) {
        SDL_DestroyTexture(it->second);
        m_Layers.erase(it);
    }
}

// Layers do not nest: a second call before EndLayer returns false. On false the target is
// unchanged, and EndLayer must not be called for that attempt.
bool SdlRenderer::BeginLayer(TextureId layer, Color clear) {
    auto it = m_Layers.find(layer.id);
    if (it == m_Layers.end() || m_InLayer) return false;
    if (SDL_SetRenderTarget(m_Renderer, it->second) != 0) return false;
    m_InLayer = true;
    // The layer is the output area: the same coordinates, no letterbox offset.
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::EndLayer() {
    if (!m_InLayer) return;
    m_InLayer = false;
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_Rect area{m_AreaX, m_AreaY, m_AreaW, m_AreaH};
    SDL_RenderSetViewport(m_Renderer, &area);
    // A clip set before the layer is not restored; set it again if it is still needed.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderer::DrawLayer(TextureId layer) {
    auto it = m_Layers.find(layer.id);
    if (it == m_Layers.end()) return;
    // No clip can be active while the fill is pending, because SetClip fills first and EndLayer
    // clears any clip set inside a layer. So the copy does reach the whole area.
    if (!m_InLayer) m_FillPending = false;  // the copy replaces every pixel of the area
    SDL_Rect dst{0, 0, m_AreaW, m_AreaH};
    SDL_RenderCopy(m_Renderer, it->second, nullptr, &dst);
}

bool SdlRenderer::SaveFrame(const std::string& path) {
    FillArea();
    SDL_RenderFlush(m_Renderer);
    // Stays -1 when the surface cannot be made or the pixels cannot be read, so those cases are
    // reported as failures too.
    int result = -1;
    if (m_Surface) {
        result = IMG_SavePNG(m_Surface, path.c_str());
    } else {
        // A window: read the output area back (reading works on the last frame before present).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_AreaW, m_AreaH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_Rect area{m_AreaX, m_AreaY, m_AreaW, m_AreaH};
            // The area is given in whole-window coordinates, so the viewport is lifted for the
            // read and put back after it.
            SDL_RenderSetViewport(m_Renderer, nullptr);
            if (SDL_RenderReadPixels(m_Renderer, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
                result = IMG_SavePNG(s, path.c_str());
            SDL_RenderSetViewport(m_Renderer, &area);
            SDL_FreeSurface(s);
        }
    }
    if (result != 0) Log::Error("cannot save frame to " + path + ": " + SDL_GetError());
    return result == 0;
}

}  // namespace engine
