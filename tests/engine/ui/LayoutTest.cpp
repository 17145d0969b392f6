#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"

using namespace engine;

namespace {
void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.w, want.w, 1e-3f);
    EXPECT_NEAR(r.h, want.h, 1e-3f);
}
}  // namespace

using LayoutTest = UiFixture;

// A 800 x 400 panel whose pivot sits at (1060, 590); a child stretched to it with a 10-unit inset,
// and a 50 x 30 child pinned at its top-left corner. Scaling the panel scales both about its pivot.
TEST_F(LayoutTest, StretchedAndFixedChildrenFollowParentRectAndScale) {
    RectTransform* panel = Element(Root(), "Panel", {100, 50}, {800, 400});
    RectTransform* stretched = Element(panel->gameObject(), "Stretched", {0, 0}, {-20, -20});
    stretched->SetAnchors({0, 0}, {1, 1});
    RectTransform* fixed = Element(panel->gameObject(), "Fixed", {10, -10}, {50, 30});
    fixed->SetAnchors({0, 1}, {0, 1});
    fixed->pivot = {0, 1};

    ExpectRect(panel->Rect(), {660, 390, 800, 400});
    ExpectRect(stretched->Rect(), {670, 400, 780, 380});
    ExpectRect(fixed->Rect(), {670, 750, 50, 30});

    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->Rect(), {860, 490, 400, 200});
    ExpectRect(stretched->Rect(), {865, 495, 390, 190});
    ExpectRect(fixed->Rect(), {865, 670, 25, 15});
    EXPECT_NEAR(fixed->WorldCenter().x, 877.5f, 1e-3f);
    EXPECT_NEAR(fixed->WorldCenter().y, 677.5f, 1e-3f);
    // Layout size ignores scale.
    EXPECT_EQ(stretched->Size(), Vec2(780, 380));
}

TEST_F(LayoutTest, ResizingParentReflowsStretchedChild) {
    RectTransform* panel = Element(Root(), "Panel", {0, 0}, {400, 200});
    RectTransform* bar = Element(panel->gameObject(), "Bar", {0, 0}, {0, 20});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->pivot = {0.5f, 0};
    Tick();
    panel->sizeDelta = {600, 300};
    Tick();
    ExpectRect(bar->Rect(), {660, 390, 600, 20});
}

// Tweens and game code move UI objects through their Transform; that move must stick.
TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* label = Element(Root(), "Label", {0, 0}, {100, 40});
    RectTransform* target = Element(Root(), "Target", {300, -200}, {10, 10});
    Tick();
    label->transform().SetPosition(target->transform().position());
    Tick();
    EXPECT_EQ(label->anchoredPosition, Vec2(300, -200));
    EXPECT_EQ(label->WorldCenter(), Vec2(1260, 340));
    // And world positions of UI objects read in canvas units.
    EXPECT_EQ(target->transform().position().xy(), Vec2(1260, 340));
}

TEST_F(LayoutTest, CanvasFitsOutputUniformlyAndCentred) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 bottomLeft;  // canvas (0, 0) in pixels
    };
    for (Case c : {Case{{1920, 1080}, 1, {0, 1080}}, Case{{1280, 720}, 2.f / 3.f, {0, 720}},
                   Case{{2560, 1080}, 1, {320, 1080}}, Case{{1920, 1440}, 1, {0, 1260}}}) {
        Canvas::SetOutputSize(c.output);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        Vec2 bl = canvas->CanvasToScreen({0, 0});
        EXPECT_NEAR(bl.x, c.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(bl.y, c.bottomLeft.y, 1e-3f);
        Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({580, 78}));
        EXPECT_NEAR(back.x, 580, 1e-3f);
        EXPECT_NEAR(back.y, 78, 1e-3f);
    }
}

TEST_F(LayoutTest, GridPlacesActiveChildrenRowByRow) {
    RectTransform* content = Element(Root(), "Content", {0, 0}, {330, 400});
    auto* grid = content->gameObject().AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 5;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element(content->gameObject(), "Cell", {}, {1, 1}));
    cells[1]->gameObject().SetActive(false);
    Tick();
    // Content rect: (795, 340)-(1125, 740); three columns fit in 330 - 5.
    ExpectRect(cells[0]->Rect(), {800, 690, 100, 50});
    ExpectRect(cells[2]->Rect(), {910, 690, 100, 50});
    ExpectRect(cells[3]->Rect(), {1020, 690, 100, 50});
    ExpectRect(cells[4]->Rect(), {800, 635, 100, 50});
    EXPECT_EQ(grid->PreferredSize(330), Vec2(5 + 320, 105));
}

// The frame's layout follows changes to the tree's shape: what is added, shown, moved to another
// parent or destroyed after the first layout (world positions are read without asking the
// RectTransforms, which would lay their own chain out).
TEST_F(LayoutTest, TheFrameLayoutFollowsChangesToTheTree) {
    RectTransform* left = Element(Root(), "Left", {-500, 0}, {200, 200});
    RectTransform* right = Element(Root(), "Right", {500, 0}, {200, 200});
    RectTransform* hidden = Element(left->gameObject(), "Hidden", {10, 0}, {10, 10});
    hidden->gameObject().SetActive(false);
    Tick();
    auto at = [](RectTransform* rt) { return rt->transform().position().xy(); };

    RectTransform* added = Element(right->gameObject(), "Added", {0, 20}, {10, 10});
    Tick();
    EXPECT_EQ(at(added), Vec2(1460, 560));

    hidden->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(at(hidden), Vec2(470, 540));

    hidden->gameObject().SetParent(&right->gameObject());
    Tick();
    hidden->anchoredPosition = {-10, 0};
    Tick();
    EXPECT_EQ(at(hidden), Vec2(1450, 540));

    engine.Destroy(&right->gameObject());
    Tick();
    left->anchoredPosition = {-400, 0};
    Tick();
    EXPECT_EQ(at(left), Vec2(560, 540));
}
