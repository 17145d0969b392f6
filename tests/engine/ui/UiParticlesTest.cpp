#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/UiParticles.h"

namespace {

using engine::Vec2;

// A world effect shown inside a canvas: drawn by the UI where its anchor is, scaled with it,
// and not by the world camera.
class UiParticlesTest : public UiFixture {};

TEST_F(UiParticlesTest, AnEffectUnderACanvasIsDrawnByTheUiAtItsElementsPlaceAndScale) {
    engine::RectTransform* anchor = Element(Root(), "Anchor", {100, -50}, {10, 10});
    engine::GameObject* effect = anchor->gameObject().CreateChild("Effect");
    effect->transform().SetLocalScale({20, 20, 20});
    auto* emitter = effect->AddComponent<engine::ParticleEmitter>();
    emitter->config.burstCount = 1;
    emitter->config.ratePerSecond = 0;
    emitter->config.lifetimeMin = emitter->config.lifetimeMax = 10;
    emitter->config.startSpeedMin = emitter->config.startSpeedMax = 1;
    emitter->config.angle = 0;
    emitter->config.spread = 0;
    emitter->config.startSize = emitter->config.endSize = 1;
    engine::UiParticles::AttachAll(anchor->gameObject());
    for (int i = 0; i < 31; ++i) Tick();  // the burst, then half a second of flight
    ASSERT_EQ(emitter->particles().size(), 1u);

    ui.Draw(renderer);
    ASSERT_EQ(renderer.tris.size(), 1u);
    const auto& v = renderer.tris[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // 1 unit wide at scale 20 on a 1:1 canvas; half a second at 1 unit/s moved it 10 px right.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 20.f, 0.01f);
    Vec2 centre{(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
    EXPECT_NEAR(centre.x, 960 + 100 + 10, 0.6f);
    EXPECT_NEAR(centre.y, 540 + 50, 0.01f);

    renderer.Clear();
    engine::RenderView world{renderer, {}, 100, {1920, 1080}};
    emitter->Render(world);
    EXPECT_TRUE(renderer.tris.empty());
}

}  // namespace
