/*
 * Runs particle emitters inside the render fixture and checks how many particles live, where they
 * go and when an emitter counts as finished. Each test fills in a config, ticks a known number of
 * 1/60 s frames, and reads either the emitter's particles or the triangles the renderer recorded.
 * Lifetimes are chosen against the ticked time, so that a count shows either what was emitted or
 * what has died.
 */
#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"

using namespace engine;

class ParticleTest : public RenderFixture {
  protected:
    ParticleEmitter* MakeEmitter(const ParticleConfig& config, bool active = true) {
        auto* go = engine.CreateGameObject("Effect");
        if (!active) go->SetActive(false);
        auto* e = go->AddComponent<ParticleEmitter>();
        // Set after the component is added, so a test has to tick before it looks for particles.
        e->config = config;
        return e;
    }
    // All particles come at once, with no steady rate, and each lives between 0.3 and 0.5 s.
    static ParticleConfig Burst(int count) {
        ParticleConfig c;
        c.burstCount = count;
        c.ratePerSecond = 0;
        c.duration = 0.1f;
        c.lifetimeMin = 0.3f;
        c.lifetimeMax = 0.5f;
        return c;
    }
};

TEST_F(ParticleTest, BurstSwitchesItsObjectOffWhenDone) {
    ParticleConfig c = Burst(12);
    c.disableObjectWhenDone = true;
    auto* e = MakeEmitter(c);
    Tick();
    EXPECT_EQ(e->particles().size(), 12u);
    auto tris = renderer.CallsOf(HeadlessRenderer::Kind::Triangles);
    ASSERT_EQ(tris.size(), 1u);
    // Twelve particles with four vertices each, batched in one call.
    EXPECT_EQ(tris[0]->vertices.size(), 48u);
    Tick(20);  // 0.33 s: the shortest-lived are gone, the object is still on
    EXPECT_TRUE(e->gameObject().activeSelf());
    // 41 frames in all, about 0.68 s, which is past the longest lifetime.
    Tick(20);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_TRUE(e->particles().empty());

    // Taken from the pool again: plays again.
    e->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(e->particles().size(), 12u);
}

TEST_F(ParticleTest, LoopingOrWaitingEmittersStayOn) {
    ParticleConfig looping = Burst(3);
    looping.looping = true;
    looping.disableObjectWhenDone = true;
    auto* a = MakeEmitter(looping);
    ParticleConfig waiting = Burst(3);
    // Never started, so it never counts as done and its object stays on despite the flag below.
    waiting.playOnEnable = false;
    waiting.disableObjectWhenDone = true;
    auto* b = MakeEmitter(waiting);
    Tick(120);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(a->particles().empty());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(b->particles().empty());
    b->Play();
    Tick();
    EXPECT_EQ(b->particles().size(), 3u);
}

TEST_F(ParticleTest, RateEmitsOverTheDurationOnly) {
    ParticleConfig c;
    c.ratePerSecond = 60;
    c.duration = 0.5f;
    // Ten seconds outlast the one second ticked, so none dies and the count is what was emitted:
    // 60 x 0.5 = 30, give or take a frame.
    c.lifetimeMin = c.lifetimeMax = 10;
    auto* e = MakeEmitter(c);
    Tick(60);
    EXPECT_NEAR(static_cast<int>(e->particles().size()), 30, 1);
    // Emission is over, yet the emitter is alive while its particles are.
    EXPECT_FALSE(e->isPlaying());
    EXPECT_TRUE(e->IsAlive());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto run = [&] {
        // Seeding again inside each run gives both the same random sequence.
        Random::Seed(42);
        ParticleConfig c = Burst(5);
        c.startSpeedMin = 1;
        c.startSpeedMax = 4;
        auto* e = MakeEmitter(c);
        Tick(3);
        // A copy, since the emitter is destroyed before the return.
        auto out = e->particles();
        engine.DestroyImmediate(&e->gameObject());
        return out;
    };
    auto first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
}

TEST_F(ParticleTest, ConeGravityAndSimulationSpace) {
    // Straight up at 2 u/s with gravity -10: after 0.2 s at y = 0.4 - 0.2 (about).
    ParticleConfig c = Burst(4);
    c.angle = 90;
    c.spread = 0;
    c.startSpeedMin = c.startSpeedMax = 2;
    c.gravity = {0, -10};
    c.lifetimeMin = c.lifetimeMax = 5;
    auto* world = MakeEmitter(c);
    world->transform().SetLocalPosition({1, 0, 0});
    // The first emitter has its own copy of the config, so this changes just the second.
    c.simulationSpace = SimulationSpace::Local;
    auto* local = MakeEmitter(c);
    local->transform().SetLocalPosition({1, 0, 0});
    Tick(12);
    for (auto& p : world->particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
        // 2 x 0.2 = 0.4 up, less 10 x 0.2 x 0.2 / 2 = 0.2. The tolerance leaves room for moving in
        // steps.
        EXPECT_NEAR(p.position.y, 0.2f, 0.03f);
    }
    // Moving the emitters afterwards carries local particles along, not world ones.
    world->transform().SetLocalPosition({3, 0, 0});
    local->transform().SetLocalPosition({3, 0, 0});
    Tick();
    auto tris = renderer.CallsOf(HeadlessRenderer::Kind::Triangles);  // in creation order
    ASSERT_EQ(tris.size(), 2u);
    auto centreX = [](const HeadlessRenderer::Call* t) {
        // Midway between the first particle's first two vertices, which share out its width.
        return (t->vertices[0].position.x + t->vertices[1].position.x) * 0.5f;
    };
    // The world particle stays at x = 1, 100 pixels right of the centre. The local one follows its
    // emitter to x = 3.
    EXPECT_NEAR(centreX(tris[0]), 960 + 100, 0.5f);
    EXPECT_NEAR(centreX(tris[1]), 960 + 300, 0.5f);

    // A mirrored emitter sends a sideways cone the other way.
    ParticleConfig side = Burst(3);
    side.angle = 0;
    side.spread = 0;
    auto* mirrored = MakeEmitter(side);
    mirrored->transform().SetLocalScale({-1, 1, 1});
    Tick();
    // Angle 0 points along positive x, and the scale of -1 turns it round.
    for (auto& p : mirrored->particles()) EXPECT_LT(p.velocity.x, 0);
}
