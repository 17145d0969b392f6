/*
 * Checks that picture sizes are read from SVG and PNG files, and that the headless renderer keeps
 * a faithful record of loads and draw calls. Other render tests judge a frame by that record, so
 * its rules matter: what counts as a call, when the list is emptied, and how failed loads are
 * reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/ImageInfo.h"

using namespace engine;

TEST(ImageInfo, ReadsSvgAndPngSizes) {
    struct Case {
        const char* path;
        Vec2 size;
    };
    const Case cases[] = {
        {"art/test/solid_red.svg", {64, 64}},
        {"art/test/halves.svg", {100, 50}},
        {"art/test/viewbox_only.svg", {120, 30}},  // no width/height: the viewBox; stroke-width is not width
        {"art/balls/ball_0.svg", {60, 60}},
    };
    for (const auto& c : cases) {
        auto size = ImageInfo::NaturalSize(Assets::Path(c.path));
        ASSERT_TRUE(size) << c.path;
        EXPECT_EQ(*size, c.size) << c.path;
    }
    // No size is an empty result, not a size of zero.
    EXPECT_FALSE(ImageInfo::NaturalSize(Assets::Path("art/test/none.svg")));
    EXPECT_FALSE(ImageInfo::NaturalSize(Assets::Path("art/test/README.md")));
}

// The file stops right after the two sizes, so reading them may not depend on later chunks. Sizes
// are big-endian: 0, 0, 1, 44 is 256 + 44 = 300.
TEST(ImageInfo, ReadsAPngHeader) {
    // The 24 bytes that matter: signature, IHDR length and type, width 300, height 7.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    1,    44,   0, 0, 0, 7};
    std::string path = ::testing::TempDir() + "/header.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png, 1, sizeof png, f);
    std::fclose(f);
    auto size = ImageInfo::NaturalSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, Vec2(300, 7));
}

TEST(HeadlessRenderer, RecordsTexturesAndCalls) {
    Log::SetEcho(false, false);
    Log::Clear();
    HeadlessRenderer r({800, 600});
    TextureId a = r.LoadTexture("art/test/halves.svg");
    // The second request shares the id but is still logged in loads, with its raster size.
    // TextureSize keeps giving the natural 100 x 50.
    EXPECT_EQ(r.LoadTexture("art/test/halves.svg", 200, 100), a);  // one id per path
    EXPECT_EQ(r.TextureSize(a), Vec2(100, 50));
    EXPECT_FALSE(r.LoadTexture("art/test/missing.svg"));
    EXPECT_FALSE(r.LoadTexture("art/test/missing.svg", 10, 10));
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.text.find("missing.svg") != std::string::npos;
    // Two failed loads of one path leave a single warning.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(r.loads[1], "art/test/halves.svg@200x100");

    r.BeginFrame(Color::White());
    Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    r.DrawQuad(a, corners, {0, 0, 1, 1}, Color::Black());
    Rect clip{1, 2, 3, 4};
    r.SetClip(&clip);
    r.DrawText("hi", 32, {5, 6}, TextAlign::Center, Color::White(), 15, {2, 2});
    r.SetClip(nullptr);
    r.EndFrame();
    // The quad, the clip being set, the text and the clip being cleared. Beginning and ending the
    // frame add no call.
    ASSERT_EQ(r.calls().size(), 4u);
    EXPECT_EQ(r.calls()[0].texturePath, "art/test/halves.svg");
    EXPECT_EQ(r.calls()[1].clip, clip);
    EXPECT_EQ(r.calls()[2].text, "hi");
    EXPECT_EQ(r.calls()[2].rotation, 15);
    EXPECT_FALSE(r.calls()[3].clip);
    // Five code points at size 10 give 30, so 6 each. Counting the six UTF-8 bytes would give 36.
    EXPECT_EQ(r.MeasureText("héllo", 10), Vec2(30, 12));  // code points, not bytes

    // The record survives EndFrame and is emptied by the next BeginFrame.
    r.BeginFrame(Color::White());
    EXPECT_TRUE(r.calls().empty());
}
