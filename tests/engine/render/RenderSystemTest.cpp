/*
 * Checks what the render system draws in a frame and in which order: sprites by sorting layer,
 * order and creation, then overlays. It also covers the choice of main camera and the caching of
 * static scenery. The order tests give each sprite its own red tint and turn the recorded quads
 * into a string of letters. The caching tests swap in a renderer that supports layers and counts
 * how they are used.
 */
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/render/SortingLayers.h"

using namespace engine;

namespace {

// Names of the drawn quads, in draw order, identified by their tint's red channel.
std::string DrawOrder(const std::vector<const HeadlessRenderer::Call*>& quads) {
    std::string out;
    // Red 0 gives 'a', 0.1 gives 'b', 0.2 gives 'c'. Rounding matters because tenths are not exact
    // in a float, and cutting off could land on the letter before.
    for (auto* q : quads) out += static_cast<char>('a' + std::lround(q->color.r * 10));
    return out;
}

}  // namespace

TEST_F(RenderFixture, DrawsBySortingLayerThenOrderThenCreation) {
    struct Item {
        const char* layer;
        int order;
    };
    // Created in this order; tagged a..f by creation.
    const Item items[] = {{"Foreground", 0}, {"Default", 5}, {"Background", 9},
                          {"Default", -1},   {"Default", 5}, {"Effects", -50}};
    for (int i = 0; i < 6; ++i) {
        auto* sr = SpriteAt("s", {0, 0, 0});
        // The layer outranks the order: Effects at -50 is still drawn last and Background at 9
        // first.
        sr->sortingLayer = SortingLayers::ValueOf(items[i].layer);
        sr->sortingOrder = items[i].order;
        sr->color = {i / 10.f, 1, 1, 1};
    }
    Tick();
    // Background(c), Default -1 (d), Default 5 by creation (b, e), Foreground (a), Effects (f).
    EXPECT_EQ(DrawOrder(Quads()), "cdbeaf");
}

TEST_F(RenderFixture, ReordersWhenAnOrderChangesAndSkipsWhatIsOff) {
    auto* a = SpriteAt("a", {0, 0, 0});
    auto* b = SpriteAt("b", {0, 0, 0});
    auto* c = SpriteAt("c", {0, 0, 0});
    a->color.r = 0;
    b->color.r = 0.1f;
    c->color.r = 0.2f;
    Tick();
    EXPECT_EQ(DrawOrder(Quads()), "abc");

    a->sortingOrder = 3;
    b->SetEnabled(false);
    Tick();
    // c keeps order 0 and so comes before a, now at 3. b is disabled and leaves no quad.
    EXPECT_EQ(DrawOrder(Quads()), "ca");

    c->gameObject().SetActive(false);
    b->SetEnabled(true);
    // Takes effect at the end of the coming frame, so two ticks are needed before the quads are
    // read.
    engine.Destroy(&a->gameObject());
    Tick();  // destroyed at the end of this frame, still drawn in it
    Tick();
    EXPECT_EQ(DrawOrder(Quads()), "b");
}

TEST_F(RenderFixture, ClearsWithTheMainCameraAndDrawsOverlaysLast) {
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    SpriteAt("s", {0, 0, 0});
    std::vector<std::string> overlays;
    // The returned id is what RemoveOverlay needs later.
    int first = render.AddOverlay([&](IRenderer& r) {
        r.DrawText("one", 20, {0, 0}, TextAlign::Left, Color::White());
    });
    render.AddOverlay([&](IRenderer& r) { r.DrawText("two", 20, {0, 0}, TextAlign::Left, Color::White()); });
    Tick();
    EXPECT_EQ(renderer.clearColor(), Color(0.1f, 0.2f, 0.3f, 1));
    // The scene's quad, then the overlays in the order they were added.
    ASSERT_EQ(renderer.calls().size(), 3u);
    EXPECT_EQ(renderer.calls()[0].kind, HeadlessRenderer::Kind::Quad);
    EXPECT_EQ(renderer.calls()[1].text, "one");
    EXPECT_EQ(renderer.calls()[2].text, "two");
    EXPECT_EQ(renderer.framesEnded(), 1);

    render.RemoveOverlay(first);
    Tick();
    ASSERT_EQ(renderer.calls().size(), 2u);
    EXPECT_EQ(renderer.calls()[1].text, "two");
}

TEST_F(RenderFixture, WithoutACameraOnlyTheOverlaysDrawAndItIsLoggedOnce) {
    SpriteAt("s", {0, 0, 0});
    render.AddOverlay([](IRenderer& r) { r.DrawText("ui", 20, {0, 0}, TextAlign::Left, Color::White()); });
    cameraObject->SetActive(false);
    Tick(3);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].text, "ui");
    // With no camera to supply a background colour, the frame is cleared to black.
    EXPECT_EQ(renderer.clearColor(), Color::Black());
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.text.find("no active camera") != std::string::npos;
    // Three frames without a camera, one warning.
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderFixture, TheFirstEnabledCameraIsMain) {
    auto* second = engine.CreateGameObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    camera->SetEnabled(true);
    // Enabling again puts a camera behind those already on, so main goes by the order of enabling
    // and not of creation.
    EXPECT_EQ(Camera::Main(), second);
}

TEST(SortingLayers, NamedLayersAreOrderedAndUnknownOnesReadAsDefault) {
    EXPECT_LT(SortingLayers::ValueOf("Background"), SortingLayers::ValueOf("Default"));
    EXPECT_LT(SortingLayers::ValueOf("Default"), SortingLayers::ValueOf("Foreground"));
    EXPECT_LT(SortingLayers::ValueOf("Foreground"), SortingLayers::ValueOf("Effects"));
    Log::SetEcho(false, false);
    // An unknown name falls back to the default layer and leaves a warning, so a typo changes the
    // draw order but stops nothing.
    EXPECT_EQ(SortingLayers::ValueOf("Nope"), SortingLayers::DEFAULT);
    EXPECT_TRUE(Log::Contains("unknown sorting layer \"Nope\"", LogLevel::Warning));
    SortingLayers::Add("Crowd", -50);
    EXPECT_EQ(SortingLayers::ValueOf("Crowd"), -50);
}

namespace {

// A recording renderer with layers: counts what goes into them and how often one is copied out.
class LayeredRenderer : public HeadlessRenderer {
  public:
    using HeadlessRenderer::HeadlessRenderer;
    TextureId CreateLayer() override {
        ++created;
        // Counts up before use, so the first layer gets id 1 and none gets 0.
        return {++m_Next};
    }
    void DestroyLayer(TextureId) override { ++destroyed; }
    // The assignment also supplies the return value, telling the caller that the layer was opened.
    bool BeginLayer(TextureId, Color) override { return m_InLayer = true; }
    void EndLayer() override { m_InLayer = false; }
    void DrawLayer(TextureId) override { ++copies; }
    // Quads bound for a layer are just counted, so the recorded calls show what was drawn straight
    // into the frame.
    void DrawQuad(TextureId tex, const Vec2 corners[4], Rect uv, Color tint) override {
        if (m_InLayer)
            ++intoLayer;
        else
            HeadlessRenderer::DrawQuad(tex, corners, uv, tint);
    }
    int created = 0, destroyed = 0, copies = 0, intoLayer = 0;

  private:
    uint32_t m_Next = 0;
    bool m_InLayer = false;
};

class BackdropTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Replaces the plain renderer that the base SetUp installed, so drawing goes to the one
        // with layers.
        render.Install(engine, layered);
        for (int i = 0; i < 3; ++i) {
            backdrop[i] = SpriteAt("Layer", {0, 0, 0});
            backdrop[i]->sortingLayer = SortingLayers::BACKGROUND;
            backdrop[i]->sortingOrder = i;
            // Marks the sprite as one that may be cached. The player lacks it and, being in the
            // default layer, is drawn after all three.
            backdrop[i]->isStatic = true;
        }
        player = SpriteAt("Player", {1, 0, 0});
    }
    LayeredRenderer layered{{1920, 1080}};
    SpriteRenderer* backdrop[3] = {};
    SpriteRenderer* player = nullptr;
};

}  // namespace

TEST_F(BackdropTest, StaticLayersAreDrawnOnceAndCopiedEveryFrame) {
    Tick(5);
    // Three sprites drawn into the layer in the first frame, then none in the other four, while
    // the copy is made in all five.
    EXPECT_EQ(layered.intoLayer, 3);
    EXPECT_EQ(layered.copies, 5);
    EXPECT_EQ(render.backdropRedraws(), 1);
    // The frame itself draws only what moves.
    ASSERT_EQ(layered.CallsOf(HeadlessRenderer::Kind::Quad).size(), 1u);
    player->transform().SetLocalPosition({2, 0, 0});
    Tick();
    // Moving a sprite that is not in the layer leaves the layer as it was.
    EXPECT_EQ(render.backdropRedraws(), 1);
}

TEST_F(BackdropTest, TheLayerIsRedrawnWhenWhatItShowsChanges) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool newLayer;  // a new size needs a new layer
    };
    const Case cases[] = {
        {"a static sprite moved",
         [this] {
             backdrop[1]->transform().SetLocalPosition({0, 1, 0});
         },
         false},
        {"a static sprite recoloured",
         [this] {
             backdrop[2]->color = {1, 0, 0, 1};
         },
         false},
        {"one turned off", [this] { backdrop[2]->SetEnabled(false); }, false},
        {"the camera moved",
         [this] {
             cameraObject->transform().SetLocalPosition({1, 0, -10});
         },
         false},
        {"the background colour",
         [this] {
             camera->backgroundColor = {0, 0, 1, 1};
         },
         false},
        {"the output resized",
         [this] {
             layered.SetOutputSize({1280, 720});
         },
         true},
    };
    // Changes are not undone, so each case starts from the scene the earlier ones left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the layer up to date before the counters are read, so that what follows is due to
        // this change alone.
        Tick();
        int redraws = render.backdropRedraws(), created = layered.created;
        c.change();
        Tick(2);
        // One redraw over two frames: the first picks up the change, the second reuses the result.
        EXPECT_EQ(render.backdropRedraws(), redraws + 1);
        EXPECT_EQ(layered.created, created + (c.newLayer ? 1 : 0));
    }
}

TEST_F(BackdropTest, OnlyALeadingRunOfStaticRenderablesIsCached) {
    // Something that moves drawn under the scenery: nothing can be cached.
    player->sortingLayer = SortingLayers::BACKGROUND;
    // Order -1 puts the player before the scenery at 0 to 2, so the run of static sprites at the
    // start is empty.
    player->sortingOrder = -1;
    Tick(2);
    EXPECT_EQ(render.backdropRedraws(), 0);
    EXPECT_EQ(layered.copies, 0);
    // The three scenery sprites and the player, all drawn straight into the frame.
    EXPECT_EQ(layered.CallsOf(HeadlessRenderer::Kind::Quad).size(), 4u);
    // Between the static layers: the ones below it are cached, the rest drawn each frame.
    player->sortingOrder = 0;  // drawn right after the first layer
    // The player ties with the first scenery sprite at order 0 and follows it because it was
    // created later. That leaves a run of one.
    Tick(2);
    EXPECT_EQ(render.backdropRedraws(), 1);
    EXPECT_EQ(layered.intoLayer, 1);
    // The player and the two scenery sprites above it.
    EXPECT_EQ(layered.CallsOf(HeadlessRenderer::Kind::Quad).size(), 3u);
}
