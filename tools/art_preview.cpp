// Rasterises every SVG under assets/art the way the game does (IMG_LoadSizedSVG_RW) and writes
// contact sheets, one PNG per art folder, plus mock match frames that put the pieces together at
// their real world scale. Also lints each file for what the SVG rasteriser cannot draw.
//
//   art_preview [--art DIR] [--out DIR] [--cell PX] [--zoom 1] [--only FOLDER]
// --zoom 1 scales small files up to the cell; --only limits the sheets to one folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#ifndef PITCHSIDE_ASSET_DIR
#define PITCHSIDE_ASSET_DIR "assets"
#endif
#ifndef PITCHSIDE_FONT
// Used only for sheet labels and the score digits. If the font cannot be opened, the images are
// still written without text.
#define PITCHSIDE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace fs = std::filesystem;
using engine::Log;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Width and height come from the root tag and stay 0 when it gives none. Such a file is still
// linted but left off the sheets.
struct SvgFile {
    fs::path path;
    std::string rel;  // path below the art folder
    std::string text;
    int width = 0;
    int height = 0;
};

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int AttrInt(const std::string& tag, const char* name) {
    // The leading whitespace keeps "width" from matching inside "stroke-width". The closing quote
    // must follow the digits, so "24px" or "100%" does not match and yields 0.
    std::regex re(std::string("\\s") + name + "\\s*=\\s*\"([0-9.]+)\"");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return 0;
    // Rounds to the nearest whole pixel: "23.6" gives 24.
    return static_cast<int>(std::stod(m[1].str()) + 0.5);
}

// The rasteriser silently skips these, so a file using them looks different in the game.
int Lint(const SvgFile& f) {
    // These are plain substring searches over the whole file, so each entry counts as one problem
    // per file however often it occurs.
    static const char* unsupported[] = {"<text",    "<use",   "<clipPath", "<mask",   "<filter",
                                        "<pattern", "<style", "<image",    " class=", "<foreignObject"};
    int problems = 0;
    for (const char* u : unsupported) {
        if (f.text.find(u) != std::string::npos) {
            Log::Warning("art_preview: " + f.rel + " uses unsupported '" + u + "'");
            ++problems;
        }
    }
    auto open = f.text.find("<svg");
    // Without an <svg tag this is empty, and the file is then reported for the missing viewBox as
    // well.
    std::string tag = open == std::string::npos ? "" : f.text.substr(open, f.text.find('>', open) - open);
    if (tag.find("viewBox") == std::string::npos) {
        Log::Warning("art_preview: " + f.rel + " has no viewBox");
        ++problems;
    }
    if (f.width <= 0 || f.height <= 0) {
        Log::Warning("art_preview: " + f.rel + " has no explicit width/height");
        ++problems;
    }
    return problems;
}

SurfacePtr Rasterise(const SvgFile& f, int w, int h) {
    // Reads straight from f.text without copying it, so the string must stay unchanged until the
    // stream is closed below.
    SDL_RWops* rw = SDL_RWFromConstMem(f.text.data(), static_cast<int>(f.text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The sized SVG loader leaves its stream open, so it is closed here on success and failure
    // alike.
    SDL_RWclose(rw);
    if (!s) {
        Log::Error("art_preview: " + f.rel + " failed to load: " + IMG_GetError());
        return nullptr;
    }
    // A fixed pixel format lets Coverage take the alpha from the top byte. If the conversion
    // fails, the caller gets an empty pointer, just as for a failed load.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return SurfacePtr(conv);
}

// Fraction of pixels that are not fully transparent: 0 means the file drew nothing.
double Coverage(SDL_Surface* s) {
    if (!s || s->w == 0 || s->h == 0) return 0;
    SDL_LockSurface(s);
    long count = 0;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and can be larger than four times the width, so the row start is
        // computed on a byte pointer.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) count += (row[x] >> 24) != 0;
    }
    SDL_UnlockSurface(s);
    // A 64 x 64 image with 1024 visible pixels gives 0.25.
    return static_cast<double>(count) / (static_cast<double>(s->w) * s->h);
}

// An off-screen picture: a software renderer draws into a surface held in memory, so no window is
// needed. Check Ok() before drawing, because the drawing methods use the renderer without testing
// it.
class Canvas {
  public:
    Canvas(int w, int h) {
        m_Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (m_Surface) m_Renderer = SDL_CreateSoftwareRenderer(m_Surface.get());
        if (m_Renderer) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        // The renderer draws into m_Surface, so it has to go first. Members are released after
        // this body, which gives the right order.
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    }
    bool Ok() const { return m_Renderer != nullptr; }

    void Fill(SDL_Color c) {
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_Renderer);
    }
    // Makes transparent parts of the art visible. Tiles are counted from the area's own corner, so
    // each cell starts with a light one.
    void Checker(SDL_Rect area, int size) {
        for (int y = area.y; y < area.y + area.h; y += size) {
            for (int x = area.x; x < area.x + area.w; x += size) {
                bool dark = ((x - area.x) / size + (y - area.y) / size) % 2;
                Uint8 v = dark ? 150 : 185;
                SDL_SetRenderDrawColor(m_Renderer, v, v, v + 10, 255);
                // Trims the tiles at the right and bottom edges: a 64 pixel area with 12 pixel
                // tiles ends in one 4 pixels wide.
                SDL_Rect r{x, y, std::min(size, area.x + area.w - x), std::min(size, area.y + area.h - y)};
                SDL_RenderFillRect(m_Renderer, &r);
            }
        }
    }
    // Accepts null, so callers can pass on the result of a failed Rasterise unchecked. The angle
    // is in degrees, clockwise around the centre of dst.
    void Draw(SDL_Surface* s, SDL_Rect dst, bool flipX = false, double angle = 0) {
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_Renderer, s);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(m_Renderer, t, nullptr, &dst, angle, nullptr,
                         flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_DestroyTexture(t);
    }
    void Text(TTF_Font* font, const std::string& text, int x, int y, SDL_Color c) {
        if (!font || text.empty()) return;
        SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), c));
        if (s) Draw(s.get(), SDL_Rect{x, y, s->w, s->h});
    }
    bool Save(const fs::path& p) {
        // SDL may queue draw calls. Presenting carries them out on the surface, and without it the
        // PNG could lack the last ones.
        SDL_RenderPresent(m_Renderer);
        if (IMG_SavePNG(m_Surface.get(), p.string().c_str()) != 0) {
            Log::Error("art_preview: cannot write " + p.string() + ": " + IMG_GetError());
            return false;
        }
        Log::Info("art_preview: wrote " + p.string());
        return true;
    }

  private:
    SurfacePtr m_Surface;
    SDL_Renderer* m_Renderer = nullptr;
};

// Returns how many files drew nothing, or 1 if the sheet could not be created, so the result can
// be added to the problem count.
int WriteSheet(const std::string& folder, const std::vector<const SvgFile*>& files, int cellMax, bool zoom,
               TTF_Font* font, const fs::path& outDir) {
    int maxDim = 0;
    for (auto* f : files) maxDim = std::max({maxDim, f->width, f->height});
    // Without zoom the cell shrinks to the largest image, but not below 64 unless cellMax is
    // smaller. With a cellMax of 240, a largest side of 40 gives 64, 100 gives 100 and 512 gives
    // 240.
    int cell = zoom ? cellMax : std::min(cellMax, std::max(64, maxDim));
    const int pad = 12, label = 22;
    // Fits as many columns as about 1800 pixels allow: a cell of 240 plus 12 padding gives 7. Rows
    // round up, so 10 files take 2.
    int cols = std::max(1, std::min(static_cast<int>(files.size()), 1800 / (cell + pad)));
    int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    Canvas canvas(pad + cols * (cell + pad), pad + rows * (cell + label + pad));
    if (!canvas.Ok()) return 1;
    int empty = 0;
    canvas.Fill({40, 44, 56, 255});
    for (size_t i = 0; i < files.size(); ++i) {
        const SvgFile& f = *files[i];
        int x = pad + static_cast<int>(i % cols) * (cell + pad);
        int y = pad + static_cast<int>(i / cols) * (cell + label + pad);
        canvas.Checker({x, y, cell, cell}, 12);
        // Scales the longer side to the cell. The caller passes only files with positive sizes, so
        // the division is defined. A 512 x 256 file in a 240 cell gets 0.46875 and becomes 240 x
        // 120.
        double k = static_cast<double>(cell) / std::max(f.width, f.height);
        // Without zoom, small art keeps its own size and is not enlarged.
        if (!zoom) k = std::min(1.0, k);
        // At least one pixel each way: a 1000 x 2 file in a 240 cell would otherwise get height 0.
        int w = std::max(1, static_cast<int>(f.width * k)), h = std::max(1, static_cast<int>(f.height * k));
        SurfacePtr s = Rasterise(f, w, h);
        // A file that fails to load and one that renders fully transparent both count as empty.
        if (!s || Coverage(s.get()) == 0) {
            Log::Warning("art_preview: " + f.rel + " drew nothing");
            ++empty;
        }
        canvas.Draw(s.get(), {x + (cell - w) / 2, y + (cell - h) / 2, w, h});
        canvas.Text(font, fs::path(f.rel).stem().string(), x, y + cell + 2, {230, 230, 240, 255});
    }
    canvas.Save(outDir / ("sheet_" + folder + ".png"));
    return empty;
}

// A mock match frame at 100 px per world unit: view 19.2 x 10.8, bottom edge at y = -4.36.
struct World {
    // World x = 0 falls on pixel 960, the middle of the frame.
    static int X(double wx) { return static_cast<int>((wx + 9.6) * 100); }
    // World y points up and pixel y down, so the value is subtracted from the view's top edge:
    // 6.44 maps to 0.
    static int Y(double wy) { return static_cast<int>((6.44 - wy) * 100); }
};

// Paints from back to front, so the order of the draw calls decides what covers what. A missing
// piece costs a warning and leaves a gap, and the rest of the scene is still drawn.
void WriteScene(int stadium, const std::map<std::string, SvgFile>& byRel, TTF_Font* font,
                const fs::path& outDir) {
    Canvas canvas(1920, 1080);
    if (!canvas.Ok()) return;
    canvas.Fill({0, 0, 0, 255});
    auto get = [&](const std::string& rel, int w, int h) -> SurfacePtr {
        auto it = byRel.find(rel);
        if (it == byRel.end()) {
            Log::Warning("art_preview: scene needs missing " + rel);
            return nullptr;
        }
        // Rendered at the exact size it will be drawn, so the vector art is not scaled again as
        // pixels.
        return Rasterise(it->second, w, h);
    };
    auto draw = [&](const std::string& rel, SDL_Rect r, bool flip = false, double angle = 0) {
        SurfacePtr s = get(rel, r.w, r.h);
        canvas.Draw(s.get(), r, flip, angle);
    };
    const double ground = -3.2;
    std::string n = std::to_string(stadium);
    draw("stadiums/stadium_" + n + "_sky.svg", {0, 0, 1920, 1080});
    draw("stadiums/stadium_" + n + "_stands.svg", {0, 0, 1920, 1080});
    // Two rows of two tiles, with the lower row overlapping the upper by 20 pixels. Adding row and
    // column makes neighbours differ: stadium 0 shows crowds 0 and 1 above 1 and 2.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 2; ++i)
            draw("crowd/crowd_" + std::to_string((row + i + stadium) % 3) + ".svg",
                 {i * 960, 560 + row * 120, 960, 140});
    draw("stadiums/stadium_" + n + "_pitch.svg", {0, World::Y(ground), 1920, 300});
    // Goals: 2.2 x 3.6 standing on the ground at the two ends.
    draw("pitch/goal_shadow.svg", {World::X(-9.6), World::Y(ground) - 20, 260, 60});
    draw("pitch/goal.svg", {World::X(-9.6), World::Y(ground + 3.6), 220, 360});
    // The right goal reuses the left one's art mirrored. Subtracting the width puts its right edge
    // on the edge of the frame.
    draw("pitch/goal_shadow.svg", {World::X(9.6) - 260, World::Y(ground) - 20, 260, 60}, true);
    draw("pitch/goal.svg", {World::X(9.6) - 220, World::Y(ground + 3.6), 220, 360}, true);
    // Two characters: head 1.7 across resting on the shoe; the left one is mirrored.
    auto character = [&](double x, int head, int shoe, bool mirrored) {
        // The head is 170 pixels wide, so 85 centres it on x. Its lower edge lies 0.55 above the
        // ground while the shoe reaches up to 0.62, and the head, drawn second, covers the
        // overlap.
        int hx = World::X(x) - 85, hy = World::Y(ground + 0.55 + 1.7);
        // The shoe sticks out further on one side: from x - 70 to x + 30 normally, and from x - 30
        // to x + 70 when mirrored.
        int sx = mirrored ? World::X(x) - 30 : World::X(x) - 70;
        draw("shoes/shoe_" + std::to_string(shoe) + ".svg", {sx, World::Y(ground + 0.62), 100, 64}, mirrored);
        draw("heads/head_" + std::to_string(head) + ".svg", {hx, hy, 170, 170}, mirrored);
    };
    // The remainders keep the numbers within heads 0 to 9 and shoes 0 to 8 and vary the pair by
    // stadium: stadium 3 shows heads 9 and 0 with shoes 6 and 7.
    character(-3.5, stadium * 3 % 10, stadium * 2 % 9, true);
    character(3.5, (stadium * 3 + 1) % 10, (stadium * 2 + 1) % 9, false);
    draw("effects/arrow_marker.svg", {World::X(-3.5) - 30, World::Y(ground + 3.0), 60, 50});
    draw("balls/ball_" + std::to_string(stadium % 5) + ".svg",
         {World::X(0.2) - 30, World::Y(ground + 2.4), 60, 60}, false, 25.0 * stadium);
    // HUD on the 1920 x 1080 reference canvas.
    draw("ui/score_board.svg", {660, 10, 600, 150});
    draw("ui/clock_bg.svg", {900, 22, 120, 120});
    draw("ui/clock_ring.svg", {900, 22, 120, 120});
    draw("ui/name_plate.svg", {170, 30, 360, 80});
    draw("ui/avatar_frame.svg", {40, 14, 120, 120});
    draw("avatars/avatar_" + n + ".svg", {48, 22, 104, 104});
    draw("ui/button_pause.svg", {1790, 20, 110, 110});
    draw("ui/button_left.svg", {40, 860, 190, 190});
    draw("ui/button_right.svg", {260, 860, 190, 190});
    draw("ui/button_jump.svg", {1470, 860, 190, 190});
    draw("ui/button_kick.svg", {1690, 860, 190, 190});
    // Three consecutive skills starting at the stadium's number, so stadiums 0 to 7 together use
    // skills 0 to 9.
    for (int i = 0; i < 3; ++i)
        draw("skills/skill_" + std::to_string(i + stadium) + ".svg", {560 + i * 150, 920, 130, 130});
    canvas.Text(font, "0", 760, 55, {255, 255, 255, 255});
    canvas.Text(font, "0", 1140, 55, {255, 255, 255, 255});
    canvas.Save(outDir / ("scene_" + n + ".png"));
}

}  // namespace

// Loads all the art into one map, lints it, then writes the sheets and scenes from that map. The
// exit code is 0 without problems, 1 without an art folder, and 2 if a file was flagged or drew
// nothing.
int main(int argc, char** argv) {
    fs::path artDir = fs::path(PITCHSIDE_ASSET_DIR) / "art";
    fs::path outDir = "art_preview";
    int cellMax = 240;
    bool zoom = false;
    std::string only;
    // Options come in pairs of name and value, so a last argument without a partner is not read.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--art")
            artDir = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--cell")
            cellMax = std::max(32, std::atoi(argv[i + 1]));
        else if (a == "--zoom")
            zoom = std::string(argv[i + 1]) == "1";
        else if (a == "--only")
            only = argv[i + 1];
        else
            Log::Warning("art_preview: unknown option " + a);
    }
    if (!fs::is_directory(artDir)) {
        Log::Error("art_preview: no art folder at " + artDir.string());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // A missing font system is only a warning: both font pointers stay null and Text() then does
    // nothing.
    if (TTF_Init() != 0) Log::Warning(std::string("art_preview: no font rendering: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(PITCHSIDE_FONT, 15);
    TTF_Font* big = TTF_OpenFont(PITCHSIDE_FONT, 64);
    if (!font) Log::Warning("art_preview: font not found, sheets have no labels");

    std::map<std::string, SvgFile> byRel;
    for (auto& e : fs::recursive_directory_iterator(artDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        SvgFile f;
        f.path = e.path();
        // The generic form uses "/" on every platform. The folder split below and the names that
        // WriteScene looks up both depend on it.
        f.rel = fs::relative(e.path(), artDir).generic_string();
        auto text = ReadFile(e.path());
        if (!text) {
            Log::Error("art_preview: cannot read " + f.rel);
            continue;
        }
        f.text = std::move(*text);
        auto open = f.text.find("<svg");
        // Cuts out the root tag alone, so the width of some inner shape is not mistaken for the
        // size of the file.
        std::string tag = open == std::string::npos ? "" : f.text.substr(open, f.text.find('>', open) - open);
        f.width = AttrInt(tag, "width");
        f.height = AttrInt(tag, "height");
        byRel.emplace(f.rel, std::move(f));
    }
    int problems = 0;
    // Holds pointers into byRel, which must not lose entries from here on. Since that map is
    // sorted by path, the files on a sheet are too.
    std::map<std::string, std::vector<const SvgFile*>> byFolder;
    for (auto& [rel, f] : byRel) {
        problems += Lint(f);
        // Lint has already counted such a file. Leaving it out here protects the division by its
        // size in WriteSheet.
        if (f.width <= 0 || f.height <= 0) continue;
        auto slash = rel.find('/');
        // Groups by the first folder only, so "ui/icons/x.svg" lands on the "ui" sheet. Files
        // directly in the art folder go to "root".
        byFolder[slash == std::string::npos ? "root" : rel.substr(0, slash)].push_back(&f);
    }
    for (auto& [folder, files] : byFolder) {
        if (!only.empty() && folder != only) continue;
        // Full-screen art is only legible at a bigger cell.
        int cell = folder == "stadiums" ? std::max(cellMax, 560) : cellMax;
        problems += WriteSheet(folder, files, cell, zoom, font, outDir);
    }
    // "--only scene" is a special value: it lets the scenes through here, while the loop above
    // skips folders of any other name.
    for (int n = 0; n < 8 && (only.empty() || only == "scene"); ++n) {
        // The sky stands for the whole stadium: without it the scene is skipped quietly, with no
        // warnings for its other pieces.
        if (byRel.count("stadiums/stadium_" + std::to_string(n) + "_sky.svg"))
            WriteScene(n, byRel, big, outDir);
    }
    Log::Info("art_preview: " + std::to_string(byRel.size()) + " files, " + std::to_string(problems) +
              " problems");
    // Fonts have to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    if (big) TTF_CloseFont(big);
    TTF_Quit();
    return problems == 0 ? 0 : 2;
}
