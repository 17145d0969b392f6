/*
 * Checks the draw calls a UI tree turns into, down to corners, uvs, tints, text sizes and clips.
 * Apart from one test that calls Image::BuildRadialFill directly, each builds a few elements,
 * calls ui.Draw with the recording renderer and reads back what it stored. Layout is in canvas
 * units with y up and the centre at (960, 540), while recorded positions are output pixels with y
 * down, so expected values are flipped and scaled. The recorder keeps adding until Clear, so a
 * test that draws twice either clears in between or looks at both draws together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Sums the triangles (v[0], v[i], v[i + 1]), each half the cross product of its two edges. The
// absolute value makes winding irrelevant, but overlapping triangles would count twice.
float FanArea(const std::vector<Vertex>& v) {
    float a = 0;
    // Adding to i rather than subtracting from the unsigned size keeps an empty vector from
    // wrapping round; fewer than three points give 0.
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        Vec2 p = v[i].position - v[0].position, q = v[i + 1].position - v[0].position;
        a += std::fabs(p.x * q.y - p.y * q.x) * 0.5f;
    }
    return a;
}
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
}
}  // namespace

using DrawTest = UiFixture;

TEST_F(DrawTest, CanvasesInSortingOrderTreesDepthFirstSkippingInactiveAndDisabled) {
    // Front gets its image before the other canvas has any, so only the sorting order can put its
    // 5 last.
    Canvas* front = Canvas::Create("Front", 5);
    ImageAt(front->gameObject(), "F", {}, {10, 10})->color = Color(0, 0, 5);
    Image* a = ImageAt(Root(), "A", {}, {10, 10});
    a->color = Color(0, 0, 1);
    ImageAt(a->gameObject(), "A1", {}, {10, 10})->color = Color(0, 0, 2);
    ImageAt(Root(), "B", {}, {10, 10})->color = Color(0, 0, 3);
    // Hidden is inactive as a whole object, Off has only its Image disabled; a quad from either
    // would add a fifth entry.
    ImageAt(Root(), "Hidden", {}, {10, 10})->gameObject().SetActive(false);
    ImageAt(Root(), "Off", {}, {10, 10})->SetEnabled(false);

    ui.Draw(renderer);
    std::vector<float> drawn;
    // The blue channel serves as a label that tells which image each quad came from.
    for (auto& q : renderer.quads) drawn.push_back(q.tint.b);
    EXPECT_EQ(drawn, (std::vector<float>{1, 2, 3, 5}));
}

TEST_F(DrawTest, ImageCornersInOutputPixelsWithRotationAndPressTint) {
    renderer.outputSize = {960, 540};  // half scale
    Image* img = ImageAt(Root(), "Img", {100, 0}, {200, 100});
    ui.Draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // Canvas rect (960, 490)-(1160, 590), y up; in pixels halved and flipped.
    ExpectNear(renderer.quads[0].corners[0], {480, 245});  // top-left
    // The bottom edge is at canvas y 490, so (1080 - 490) / 2 = 295.
    ExpectNear(renderer.quads[0].corners[2], {580, 295});  // bottom-right
    EXPECT_FALSE(renderer.quads[0].tex);                   // no sprite: a solid rectangle

    renderer.Clear();
    // The pivot is at canvas (1060, 540). The top-left corner's offset (-100, 50) turns into (-50,
    // -100), which is canvas (1010, 440) and pixel (505, 320). Corners keep their index when
    // rotated.
    img->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn about the pivot
    img->SetTint({0.5f, 0.5f, 0.5f, 1});
    ui.Draw(renderer);
    ExpectNear(renderer.quads[0].corners[0], {505, 320});  // old top-left is now bottom-left
    EXPECT_EQ(renderer.quads[0].tint, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(DrawTest, SpriteRasterisedAtLayoutSizeNotAnimatedScale) {
    Image* img = ImageAt(Root(), "Img", {}, {200, 100});
    img->sprite = MakeSprite("art/x.svg");
    ui.Draw(renderer);
    // Rasterising at the animated size would ask for 60x30 here and load again on every step of a
    // tween.
    img->transform().SetLocalScale({0.3f, 0.3f, 1});
    ui.Draw(renderer);
    // The fake logs repeated loads too, so a single entry means the second draw reused the texture
    // it already had.
    EXPECT_EQ(renderer.loads, (std::vector<std::string>{"art/x.svg@200x100"}));
    EXPECT_EQ(renderer.quads[0].tex, renderer.quads[1].tex);
}

TEST_F(DrawTest, PreserveAspectFitsSpriteCentred) {
    Image* img = ImageAt(Root(), "Img", {}, {100, 100});
    img->sprite = MakeSprite("art/wide.svg");  // the fake reports 200 x 100
    img->preserveAspect = true;
    ui.Draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // The 200 x 100 picture is halved to 100 x 50, leaving 25 units free above and below: the top
    // edge is at canvas y 565, pixel 1080 - 565 = 515.
    ExpectNear(renderer.quads[0].corners[0], {910, 515});
    ExpectNear(renderer.quads[0].corners[2], {1010, 565});
}

// Radial fill from the bottom, clockwise (the cooldown shadow): a fan whose area is the filled share.
TEST_F(DrawTest, RadialFillVertexCountAndCoverage) {
    struct Case {
        float amount;
        size_t vertices;  // centre + border points (start, corners passed, end)
        float coverage;
    };
    Rect rect{-50, -50, 100, 100};
    // An eighth of a turn ends exactly on the bottom-left corner, which then counts as the end
    // point and not as a corner passed: centre, start, end. A half passes two corners and ends at
    // the top middle, giving 5; a full turn passes all four, giving 7.
    for (Case c : {Case{0, 0, 0}, Case{0.125f, 3, 0.125f}, Case{0.25f, 4, 0.25f}, Case{0.5f, 5, 0.5f},
                   Case{1, 7, 1}}) {
        std::vector<Vertex> v;
        Image::BuildRadialFill(rect, {0, 0, 1, 1}, c.amount, Image::Origin360Bottom, true, v);
        EXPECT_EQ(v.size(), c.vertices) << c.amount;
        EXPECT_NEAR(FanArea(v) / 10000.f, c.coverage, 1e-4f) << c.amount;
    }
    // Half a clockwise sweep from the bottom covers the left half; its uvs follow the positions.
    std::vector<Vertex> half;
    Image::BuildRadialFill(rect, {0, 0, 1, 1}, 0.5f, Image::Origin360Bottom, true, half);
    for (auto& p : half) {
        EXPECT_LE(p.position.x, 1e-4f);
        EXPECT_NEAR(p.uv.x, (p.position.x + 50) / 100, 1e-5f);
        // Texture v runs downwards while y runs up, so the rect's bottom edge, y = -50, has v = 1.
        EXPECT_NEAR(p.uv.y, 1 - (p.position.y + 50) / 100, 1e-5f);
    }
}

TEST_F(DrawTest, RadialFillDrawnAsTriangleFanAndNothingWhenEmpty) {
    Image* shadow = ImageAt(Root(), "Shadow", {}, {120, 60});
    shadow->type = Image::Type::Filled;
    shadow->fillAmount = 0.5f;
    ui.Draw(renderer);
    ASSERT_EQ(renderer.tris.size(), 1u);
    // A fan over n points has n - 2 triangles, and a half fill has 5 points.
    EXPECT_EQ(renderer.tris[0].indices.size(), 9u);  // 3 triangles
    // Half of 120 x 60; at the default output size one canvas unit is one pixel.
    EXPECT_NEAR(FanArea(renderer.tris[0].vertices), 3600, 0.5f);
    renderer.Clear();
    shadow->fillAmount = 0;
    ui.Draw(renderer);
    // Each kind of draw call adds to order, so this covers quads, triangles and text at once.
    EXPECT_TRUE(renderer.order.empty());
}

TEST_F(DrawTest, LinearFillsCropRectAndUv) {
    Image* bar = ImageAt(Root(), "Bar", {}, {200, 100});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = Image::Right;
    ui.Draw(renderer);
    // The bar spans x 860 to 1060, and its right quarter starts at 1060 - 50 = 1010.
    ExpectNear(renderer.quads[0].corners[0], {1010, 490});
    EXPECT_EQ(renderer.quads[0].uv, (Rect{0.75f, 0, 0.25f, 1}));

    renderer.Clear();
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = Image::Bottom;
    ui.Draw(renderer);
    ExpectNear(renderer.quads[0].corners[0], {860, 565});         // top edge a quarter up from the bottom
    EXPECT_EQ(renderer.quads[0].uv, (Rect{0, 0.75f, 1, 0.25f}));  // the picture's bottom rows
}

TEST_F(DrawTest, TextScaledByCanvasAndElementAlignedAndOutlined) {
    renderer.outputSize = {960, 540};
    RectTransform* rt = Element(Root(), "Label", {0, 0}, {400, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->text = "GOAL";
    text->fontSize = 40;
    text->alignment = TextAlign::Left;
    text->outlineColor = Color::Black();
    // The element's scale must reach the renderer apart from the font size: pixelSize is 40 * 0.5
    // = 20 from the canvas alone, and the 2 arrives in scale.
    rt->transform().SetLocalScale({2, 2, 1});
    ui.Draw(renderer);
    ASSERT_EQ(renderer.texts.size(), 5u);  // four outline copies, then the text
    // This refers into renderer.texts, so it must not be used after the Clear below.
    const auto& t = renderer.texts.back();
    EXPECT_FLOAT_EQ(t.pixelSize, 20);
    ExpectNear(t.scale, {2, 2});
    // The doubled rect is 800 wide around x 960, so its left edge is 560, or 280 in pixels.
    ExpectNear(t.position, {280, 270});  // left edge of the doubled rect, vertical centre
    EXPECT_EQ(t.color, Color::White());
    EXPECT_EQ(renderer.texts[0].color, Color::Black());

    renderer.Clear();
    rt->transform().SetLocalEulerAngles({0, 0, 30});
    // Without an outline each line is drawn once, so the two calls below are the two lines.
    text->outlineColor.reset();
    text->text = "A\nB";
    text->alignment = TextAlign::Center;
    ui.Draw(renderer);
    ASSERT_EQ(renderer.texts.size(), 2u);
    // Angles change sign because the output's y axis points down.
    EXPECT_NEAR(renderer.texts[0].rotation, -30, 1e-3f);                    // counter-clockwise on screen
    EXPECT_LT(renderer.texts[0].position.y, renderer.texts[1].position.y);  // first line above
}

TEST_F(DrawTest, ShrinkToFitDrawsALineWiderThanItsRectSmallerAndLeavesOneThatFits) {
    renderer.outputSize = {960, 540};  // half the reference canvas: 0.5 pixels a unit
    RectTransform* rt = Element(Root(), "Headline", {0, 0}, {400, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->shrinkToFit = true;
    // The fake font is half as wide as it is high a letter: 40 letters at 20 px are 400 px, in 200.
    text->text = "short\n" + std::string(40, 'W');
    ui.Draw(renderer);
    ASSERT_EQ(renderer.texts.size(), 2u);
    // The wide line needs a factor of 200 / 400, taking 20 px to 10; "short" would fit at 20 but
    // shrinks along with it.
    EXPECT_FLOAT_EQ(renderer.texts[0].pixelSize, 10);  // every line with the widest
    EXPECT_FLOAT_EQ(renderer.texts[1].pixelSize, 10);

    renderer.Clear();
    text->text = "short";
    ui.Draw(renderer);
    ASSERT_EQ(renderer.texts.size(), 1u);
    // Five letters at 20 px take 50 of the 200 pixels, and the spare room is left unused.
    EXPECT_FLOAT_EQ(renderer.texts[0].pixelSize, 20);  // never grown
}

TEST_F(DrawTest, MaskClipsChildrenDrawingAndHits) {
    RectTransform* view = Element(Root(), "View", {0, 0}, {200, 100});
    view->gameObject().AddComponent<Mask>();
    Image* inside = ImageAt(view->gameObject(), "Inside", {0, 0}, {50, 50});
    Image* outside = ImageAt(view->gameObject(), "Outside", {300, 0}, {50, 50});
    ImageAt(Root(), "After", {0, 300}, {10, 10});
    ui.Draw(renderer);
    // One call sets the clip for the mask's children, one removes it.
    ASSERT_EQ(renderer.clips.size(), 2u);
    ASSERT_TRUE(renderer.clips[0]);
    EXPECT_EQ(*renderer.clips[0], (Rect{860, 490, 200, 100}));
    EXPECT_FALSE(renderer.clips[1]);  // cleared for the sibling after the mask
    EXPECT_EQ(ui.Raycast(canvas->CanvasToScreen({960, 540})), &inside->gameObject());
    // This is the centre of Outside, which lies beyond the view's right edge at 1060, so only the
    // mask keeps it from being hit.
    EXPECT_EQ(ui.Raycast(canvas->CanvasToScreen({1260, 540})), nullptr);
    (void)outside;
}

TEST_F(DrawTest, RawImageDrawsItsTextureRegion) {
    auto* raw = Element(Root(), "Icon", {}, {64, 64})->gameObject().AddComponent<RawImage>();
    raw->texturePath = "art/icon.png";
    raw->uvRect = {0, 0, 0.5f, 1};
    ui.Draw(renderer);
    ui.Draw(renderer);
    // Two draws but one load: the texture is kept from one draw to the next.
    EXPECT_EQ(renderer.loads.size(), 1u);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_TRUE(renderer.quads[0].tex);
    EXPECT_EQ(renderer.quads[0].uv, (Rect{0, 0, 0.5f, 1}));
}
