/*
 * Draws small scenes and shapes off screen, saves them as PNG files and compares pixels of the
 * files with the expected colours. The capture test goes through the platform's own loop with a
 * camera, sprites and an overlay, and the SdlRendererTest cases call the renderer directly,
 * drawing between BeginFrame and EndFrame and then fetching the picture with Frame. Picture turns
 * a loaded surface into one known pixel layout so that channels can be read the same way whatever
 * the file holds.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DecodedImages.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Plain ints leave room for -1, which no 8-bit channel can hold and which At uses when there is no
// picture.
struct Rgba {
    int r, g, b, a;
};

// A saved or live picture, read back as 8-bit channels.
class Picture {
  public:
    // Converts into a surface of its own and leaves the one passed in to the caller, who still has
    // to free it. Null gives an empty picture, which ok() reports.
    explicit Picture(SDL_Surface* s) {
        if (s) m_S.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    }
    static Picture Load(const std::string& path) {
        SDL_Surface* s = IMG_Load(path.c_str());
        Picture p(s);
        // Also right after a failed load, since SDL_FreeSurface accepts null.
        SDL_FreeSurface(s);
        return p;
    }
    bool ok() const { return m_S != nullptr; }
    int w() const { return m_S ? m_S->w : 0; }
    int h() const { return m_S ? m_S->h : 0; }
    Rgba At(int x, int y) const {
        if (!m_S) return {-1, -1, -1, -1};
        // The pitch is the length of a row in bytes and may be more than four times the width, so
        // the row is found in bytes before x counts whole pixels. There is no bounds check: x and
        // y must lie inside the picture.
        auto* row = static_cast<const uint8_t*>(m_S->pixels) + y * m_S->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)};
    }

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> m_S;
};

// The tolerance allows for rounding in scaling and blending. Alpha is not compared.
void ExpectColour(Rgba actual, Rgba expected, int tol = 8) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
}

}  // namespace

// The whole path as the tools use it: scene -> render system -> off-screen SDL -> PNG file.
TEST(SdlCapture, SavedFrameHasItsSizeClearColourSpritesAndText) {
    Log::SetEcho(false, true);
    const std::string png = ::testing::TempDir() + "/capture.png";
    // A file from an earlier run would otherwise let the test pass when nothing was saved.
    std::remove(png.c_str());
    PlatformOptions options;
    options.width = 640;
    options.height = 360;
    // Lets Run come to an end by itself. The options never ask for off-screen, so the check below
    // shows that a capture implies it.
    options.captureFrames = 3;
    options.capturePath = png;
    SdlPlatform platform(options);
    ASSERT_TRUE(platform.Init());
    ASSERT_TRUE(platform.offscreen());
    {
        // The inner block ends the render system and then the engine while the platform and its
        // renderer are still alive.
        Engine engine;
        engine.sceneManager().CreateLiveScene("Capture");
        RenderSystem render;
        render.Install(engine, platform.renderer());
        auto* cam = engine.CreateGameObject("Camera")->AddComponent<Camera>();
        cam->orthographicSize = 1.8f;  // 100 px per unit on a 360 px high output
        cam->backgroundColor = Color::FromHex("#204060");

        // Sits at the origin, which lands in the middle of the output at (320, 180). At 100 px per
        // unit, the pictures at x = -2 and x = 2 are centred on 120 and 520.
        auto* red = engine.CreateGameObject("Red")->AddComponent<SpriteRenderer>();
        red->sprite = MakeSprite("art/test/solid_red.svg");
        // halves.svg is red on the left and blue on the right; mirrored, blue is on the left.
        auto* halves = engine.CreateGameObject("Halves");
        halves->transform().SetLocalPosition({-2, 0, 0});
        halves->transform().SetLocalScale({-1, 1, 1});
        halves->AddComponent<SpriteRenderer>()->sprite = MakeSprite("art/test/halves.svg");
        // Turned a quarter: 50 wide and 100 high, red at the bottom (turned counter-clockwise).
        auto* turned = engine.CreateGameObject("Turned");
        turned->transform().SetLocalPosition({2, 0, 0});
        turned->transform().SetLocalEulerAngles({0, 0, 90});
        turned->AddComponent<SpriteRenderer>()->sprite = MakeSprite("art/test/halves.svg");
        // Overlays are placed in output pixels, not world units, so the text is centred near the
        // bottom edge whatever the camera does.
        render.AddOverlay([](IRenderer& r) {
            r.DrawText("Pitchside", 40, {320, 320}, TextAlign::Center, Color::White());
        });
        EXPECT_EQ(platform.Run(engine), 0);
    }
    Picture pic = Picture::Load(png);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.w(), 640);
    EXPECT_EQ(pic.h(), 360);
    ExpectColour(pic.At(2, 2), {0x20, 0x40, 0x60, 255});
    ExpectColour(pic.At(320, 180), {255, 0, 0, 255});
    // The picture is 100 px wide, so 25 px to either side of its centre is the middle of one half.
    ExpectColour(pic.At(320 - 200 - 25, 180), {0, 0, 255, 255});  // mirrored: blue on the left
    ExpectColour(pic.At(320 - 200 + 25, 180), {255, 0, 0, 255});
    ExpectColour(pic.At(320 + 200, 180 - 25), {0, 0, 255, 255});  // turned: blue on top
    ExpectColour(pic.At(320 + 200, 180 + 25), {255, 0, 0, 255});
    // The turned picture reaches 25 px from its centre sideways; unturned it would reach 50 and
    // cover this point.
    ExpectColour(pic.At(320 + 200 + 40, 180), {0x20, 0x40, 0x60, 255});
    int bright = 0;
    // A box of 200 by 30 px around the text. Pixels with both red and blue above 200 are counted;
    // the background, with 0x20 and 0x60, can't pass.
    for (int x = 220; x < 420; ++x)
        for (int y = 305; y < 335; ++y) bright += pic.At(x, y).r > 200 && pic.At(x, y).b > 200;
    EXPECT_GT(bright, 100);  // the text is there
}

class SdlRendererTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        r = SdlRenderer::CreateOffscreen(200, 100);
        ASSERT_NE(r, nullptr);
    }
    // One file per test and process: ctest runs these tests side by side, and a picture another
    // process is halfway through writing does not load.
    Picture Frame() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = ::testing::TempDir() + "/frame-" + test->name() + "-" +
                           std::to_string(static_cast<long>(getpid())) + ".png";
        // The checks here are EXPECT and not ASSERT because the function returns a value. The file
        // can be deleted straight after loading, since the picture has its own copy of the pixels.
        EXPECT_TRUE(r->SaveFrame(path));
        Picture pic = Picture::Load(path);
        std::remove(path.c_str());
        EXPECT_TRUE(pic.ok());
        return pic;
    }
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(SdlRendererTest, TexturesAreCachedBySizeBucket) {
    TextureId natural = r->LoadTexture("art/test/halves.svg");
    EXPECT_EQ(r->TextureSize(natural), Vec2(100, 50));
    // A width of 90 goes up to the 96 px bucket and shares it with 96, although the heights 45 and
    // 40 differ. 100 is past the edge and gets another texture.
    TextureId a = r->LoadTexture("art/test/halves.svg", 90, 45);
    EXPECT_EQ(r->LoadTexture("art/test/halves.svg", 96, 40), a);   // same 96 px bucket
    EXPECT_NE(r->LoadTexture("art/test/halves.svg", 100, 50), a);  // next bucket
    EXPECT_EQ(r->TextureSize(a), Vec2(100, 50));                   // always the natural size
    EXPECT_EQ(r->rasterisedTextures(), 0u);                        // nothing rasterised before it is drawn

    EXPECT_FALSE(r->LoadTexture("art/test/missing.svg"));
    EXPECT_FALSE(r->LoadTexture("art/test/missing.svg", 64, 64));
    // Two loads at different sizes failed, yet one warning is expected, so a missing picture
    // doesn't fill the log when it is asked for again and again.
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.text.find("missing.svg") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// A downloaded picture draws like an asset while a sprite holds it, and is gone after.
TEST_F(SdlRendererTest, DecodedPicturesDrawWhileASpriteHoldsThem) {
    // Two by two pixels of four bytes make 16. Starting from zeros, the loop sets the first and
    // fourth byte of each pixel, giving opaque red.
    DecodedPicture red{2, 2, std::vector<uint8_t>(16, 0)};
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    SpriteRef sprite = DecodedImages::MakeSprite(red);
    // Copied now, because the path is needed to look the picture up after the sprite is gone.
    std::string path = sprite->path;
    TextureId tex = r->LoadTexture(path);
    EXPECT_EQ(r->TextureSize(tex), Vec2(2, 2));
    r->BeginFrame(Color::Black());
    // Corners run round the square from the top left, in output pixels; the 2 by 2 picture is
    // stretched over 100 by 100.
    const Vec2 quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    r->DrawQuad(tex, quad, {0, 0, 1, 1}, Color::White());
    r->EndFrame();
    ExpectColour(Frame().At(50, 50), {255, 0, 0, 255});

    // This was the last holder, so the store must not keep the picture alive by itself.
    sprite.reset();
    EXPECT_EQ(DecodedImages::Find(path), nullptr);
}

TEST_F(SdlRendererTest, ClipAndUntexturedTriangles) {
    r->BeginFrame(Color::Black());
    // Lets through x from 50 to 150. The two triangles cover the whole 200 by 100 target, so the
    // black at x = 25 and x = 175 can come only from the clip.
    Rect clip{50, 0, 100, 100};
    r->SetClip(&clip);
    std::vector<Vertex> v = {{{0, 0}, {0, 0}, Color(0, 1, 0)},
                             {{200, 0}, {0, 0}, Color(0, 1, 0)},
                             {{200, 100}, {0, 0}, Color(0, 1, 0)},
                             {{0, 100}, {0, 0}, Color(0, 1, 0)}};
    r->DrawTriangles({}, v, {0, 1, 2, 0, 2, 3});
    // Null lifts the clip, so the next call is refused for its index and not merely clipped away.
    r->SetClip(nullptr);
    r->DrawTriangles({}, v, {0, 1, 7});  // a bad index is refused, not read
    r->EndFrame();
    Picture pic = Frame();
    ExpectColour(pic.At(25, 50), {0, 0, 0, 255});
    ExpectColour(pic.At(100, 50), {0, 255, 0, 255});
    ExpectColour(pic.At(175, 50), {0, 0, 0, 255});
    EXPECT_TRUE(Log::Contains("index out of range"));
}

TEST_F(SdlRendererTest, TextMeasuresAndDrawsInItsColour) {
    Vec2 small = r->MeasureText("Goal!", 20), big = r->MeasureText("Goal!", 40);
    EXPECT_GT(small.x, 20);
    // Twice the size should be about twice the width; the slack is there because glyph widths are
    // rounded at each size.
    EXPECT_NEAR(big.x / small.x, 2.f, 0.2f);
    r->BeginFrame(Color::Black());
    r->DrawText("WWW", 40, {100, 50}, TextAlign::Center, Color(1, 1, 0));
    r->EndFrame();
    Picture pic = Frame();
    int yellow = 0, outside = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y) {
            Rgba p = pic.At(x, y);
            bool lit = p.r > 200 && p.g > 200 && p.b < 60;
            yellow += lit;
            // Text 40 px high and centred on y = 50 covers about 30 to 70, so a lit pixel above
            // row 20 or below row 80 means it is off centre.
            outside += lit && (y < 20 || y > 80);
        }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(outside, 0);  // centred vertically on y = 50
}

TEST_F(SdlRendererTest, DrawsInsideTheOutputAreaWithBlackBars) {
    r->SetOutputArea(0, 20, 200, 60);  // a letterboxed target: bars 20 px high
    EXPECT_EQ(r->OutputSize(), Vec2(200, 60));
    // The clear colour fills the output area alone, rows 20 to 79 of the target; the bars must
    // stay black even though the frame is cleared to white.
    r->BeginFrame(Color::White());
    Vec2 corners[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    r->DrawQuad({}, corners, {0, 0, 1, 1}, Color(0, 0, 1));
    r->EndFrame();
    Picture pic = Frame();
    // The saved frame is the whole target with its bars, 100 px high and not 60, and the rows read
    // below depend on that.
    ASSERT_EQ(pic.h(), 100);
    ExpectColour(pic.At(100, 5), {0, 0, 0, 255});
    ExpectColour(pic.At(100, 95), {0, 0, 0, 255});
    ExpectColour(pic.At(100, 50), {255, 255, 255, 255});
    ExpectColour(pic.At(10, 30), {0, 0, 255, 255});  // output (10, 10) is target (10, 30)
}
