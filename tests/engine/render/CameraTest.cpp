/*
 * Checks the camera's mapping between world and screen at several output shapes, and that the
 * screen size is known as soon as a render system is installed. The fit is computed in the test
 * itself, from the aspect ratio the render system publishes, so a tick has to come between
 * resizing and fitting.
 */
#include "RenderFixture.h"
#include "engine/render/Screen.h"

using namespace engine;

// The match camera fit: 19.2 units across whatever the screen shape, bottom edge at y = -4.36.
TEST_F(RenderFixture, CameraFitShows19Point2UnitsAcrossWithItsBottomAtMinus4Point36) {
    struct Case {
        Vec2 output;
    };
    const Case cases[] = {{{1920, 1080}}, {{1280, 720}}, {{1024, 768}}, {{2400, 1080}}};
    for (const auto& c : cases) {
        renderer.SetOutputSize(c.output);
        Tick();  // the render system publishes the output size as the Screen
        ASSERT_EQ(Screen::Size(), c.output);
        const float width = 19.2f, below = -4.36f;
        // At 1920 x 1080 this is 19.2 / 1.778 / 2 = 5.4. At 1024 x 768 it is 7.2.
        float half = width / Screen::Aspect() * 0.5f;
        camera->orthographicSize = half;
        // The y works out as half - 4.36. With half = 5.4 the camera sits at 1.04 and its lower
        // edge at 1.04 - 5.4 = -4.36.
        cameraObject->transform().SetLocalPosition({0, (std::fabs(below) - half) * -1.f, -10});

        ExpectNear(camera->WorldToScreen({-9.6f, below, 0}), {0, c.output.y}, 0.05f);
        ExpectNear(camera->WorldToScreen({9.6f, below, 0}), {c.output.x, c.output.y}, 0.05f);
        ExpectNear(camera->WorldToScreen({0, below + 2 * half, 0}), {c.output.x / 2, 0}, 0.05f);
        EXPECT_NEAR(camera->ViewSize().x, 19.2f, 1e-3f);
        Vec3 back = camera->ScreenToWorld({c.output.x * 0.25f, c.output.y * 0.75f});
        ExpectNear(camera->WorldToScreen(back), {c.output.x * 0.25f, c.output.y * 0.75f}, 0.05f);
    }
}

TEST_F(RenderFixture, InstallPublishesTheOutputSizeBeforeTheFirstFrame) {
    HeadlessRenderer other({1024, 768});
    RenderSystem second;
    second.Install(engine, other);
    EXPECT_EQ(Screen::width, 1024);
    EXPECT_EQ(Screen::height, 768);
    // Hands the engine back to the fixture's renderer before the two locals go out of scope.
    render.Install(engine, renderer);
}
