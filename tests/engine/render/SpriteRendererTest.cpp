#include "RenderFixture.h"

using namespace engine;

// solid_red.svg is 64 x 64 px; at 100 px per unit and a 100 px/unit camera it covers 64 output
// pixels. The origin is at (960, 540), y down.

TEST_F(RenderFixture, SpriteSizePositionAndPivot) {
    struct Case {
        Vec2 pivot;
        float ppu;
        Vec3 position;
        Vec2 topLeft, bottomRight;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 100, {0, 0, 0}, {928, 508}, {992, 572}},
        {{0, 0}, 100, {0, 0, 0}, {960, 476}, {1024, 540}},        // pivot bottom-left sits on the origin
        {{0.5f, 0.5f}, 50, {1, -2, 0}, {996, 676}, {1124, 804}},  // half the ppu: twice the size
    };
    for (const auto& c : cases) {
        auto* sr = SpriteAt("s", c.position);
        sr->sprite = MakeSprite("art/test/solid_red.svg", c.ppu, c.pivot);
        Tick();
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectNear(quads[0]->corners[0], c.topLeft);
        ExpectNear(quads[0]->corners[2], c.bottomRight);
        EXPECT_EQ(quads[0]->texturePath, "art/test/solid_red.svg");
        EXPECT_EQ(quads[0]->uv, Rect(0, 0, 1, 1));
        engine.DestroyImmediate(&sr->gameObject());
    }
}

TEST_F(RenderFixture, MirroredSpriteSwapsItsCorners) {
    // The picture's top-left corner goes to the right when the object is mirrored on x.
    struct Case {
        Vec3 scale;
        bool flipX, flipY;
        Vec2 topLeft;
    };
    const Case cases[] = {
        {{1, 1, 1}, false, false, {928, 508}}, {{-1, 1, 1}, false, false, {992, 508}},
        {{1, 1, 1}, true, false, {992, 508}},  {{1, -1, 1}, false, false, {928, 572}},
        {{1, 1, 1}, false, true, {928, 572}},  {{-1, 1, 1}, true, false, {928, 508}},  // both mirrors cancel
    };
    for (const auto& c : cases) {
        auto* sr = SpriteAt("s", {0, 0, 0});
        sr->transform().SetLocalScale(c.scale);
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        Tick();
        auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectNear(quads[0]->corners[0], c.topLeft);
        engine.DestroyImmediate(&sr->gameObject());
    }
}

TEST_F(RenderFixture, ChildSpriteFollowsParentRotationScaleAndCamera) {
    auto* parent = engine.CreateGameObject("Parent");
    parent->transform().SetLocalPosition({2, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = parent->CreateChild("Child");
    child->transform().SetLocalPosition({1, 0, 0});  // ends up at world (2, 2)
    auto* sr = child->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite("art/test/halves.svg");  // 100 x 50 px: 1 x 0.5 units, 2 x 1 scaled
    cameraObject->transform().SetLocalPosition({2, 2, -10});
    Tick();
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Turned 90 degrees counter-clockwise: the picture's top edge now faces left, so its
    // top-left corner is at (-0.5, -1) units from the centre and its top-right at (-0.5, 1).
    ExpectNear(quads[0]->corners[0], {960 - 50, 540 + 100});
    ExpectNear(quads[0]->corners[1], {960 - 50, 540 - 100});
    // The raster size asked for is the drawn size (200 x 100 px).
    EXPECT_EQ(renderer.loads.back(), "art/test/halves.svg@200x100");
}

TEST_F(RenderFixture, SubRegionUsesItsOwnSizeAndUv) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "art/test/halves.svg";
    sprite->uv = {0.5f, 0, 0.5f, 1};  // the right (blue) half: 50 x 50 px
    auto* sr = SpriteAt("s", {0, 0, 0});
    sr->sprite = sprite;
    Tick();
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectNear(quads[0]->corners[0], {935, 515});
    ExpectNear(quads[0]->corners[2], {985, 565});
    EXPECT_EQ(quads[0]->uv, sprite->uv);
}

TEST_F(RenderFixture, MissingOrEmptySpriteDrawsNothingAndLogsOnce) {
    SpriteAt("a", {0, 0, 0}, "art/test/not_there.svg");
    SpriteAt("b", {0, 0, 0}, "art/test/not_there.svg");
    auto* none = SpriteAt("c", {0, 0, 0});
    none->sprite = nullptr;
    Tick(3);
    EXPECT_TRUE(Quads().empty());
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.text.find("not_there.svg") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderFixture, OffScreenSpritesAreCulled) {
    SpriteAt("far", {20, 0, 0});
    SpriteAt("edge", {9.9f, 0, 0});  // overlaps the right edge at x = 9.6
    Tick();
    EXPECT_EQ(Quads().size(), 1u);
}
