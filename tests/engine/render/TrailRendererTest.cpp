#include "RenderFixture.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

class TrailTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        mover = engine.CreateGameObject("Mover");
        trail = mover->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 0.2f;
        trail->endWidth = 0.f;
        trail->minVertexDistance = 0.1f;
    }
    // Moves right by `step` units a frame.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = mover->transform().localPosition();
            mover->transform().SetLocalPosition({p.x + step, p.y, 0});
            Tick();
        }
    }
    const HeadlessRenderer::Call* Strip() {
        auto tris = renderer.CallsOf(HeadlessRenderer::Kind::Triangles);
        return tris.empty() ? nullptr : tris[0];
    }
    GameObject* mover = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, TapersFromTheObjectToTheTailAndAgesOut) {
    Move(10, 0.2f);
    EXPECT_EQ(trail->points().size(), 10u);
    const auto* strip = Strip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->vertices.size(), 20u);  // two per point
    EXPECT_EQ(strip->indices.size(), 54u);   // two triangles per segment
    // The newest pair is startWidth apart (20 px), the oldest narrower.
    auto width = [&](size_t pair) {
        return (strip->vertices[pair * 2].position - strip->vertices[pair * 2 + 1].position).Magnitude();
    };
    EXPECT_NEAR(width(9), 20.f, 0.01f);
    EXPECT_LT(width(0), width(9));
    EXPECT_GT(strip->vertices[18].color.a, strip->vertices[0].color.a);

    // Standing still for longer than `time`: every point but the newest has aged out.
    Move(40, 0);
    EXPECT_LE(trail->points().size(), 1u);
    EXPECT_EQ(Strip(), nullptr);
}

TEST_F(TrailTest, MinVertexDistanceSkipsSmallMoves) {
    Move(10, 0.03f);  // 0.3 units in all: a point about every 0.1
    EXPECT_GE(trail->points().size(), 3u);
    EXPECT_LE(trail->points().size(), 4u);
}

TEST_F(TrailTest, ClearAndEmitting) {
    Move(5, 0.2f);
    ASSERT_FALSE(trail->points().empty());
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    Tick();
    EXPECT_EQ(trail->points().size(), 1u);  // starts again from where the object is

    trail->emitting = false;
    Move(5, 0.2f);
    EXPECT_LE(trail->points().size(), 1u);

    // A pooled trail switched off and on elsewhere does not streak from its old place.
    trail->emitting = true;
    Move(5, 0.2f);
    mover->SetActive(false);
    mover->transform().SetLocalPosition({-5, 0, 0});
    mover->SetActive(true);
    Tick();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, -5);
}

TEST_F(TrailTest, StandsStillWhileGameTimeIsStopped) {
    Move(5, 0.2f);
    size_t n = trail->points().size();
    Time::timeScale = 0;
    Tick(60);
    EXPECT_EQ(trail->points().size(), n);
    Time::timeScale = 1;
}
