/*
 * Gives render tests a live scene, a camera and a renderer that records calls instead of showing
 * them. A test places sprites, ticks, and compares the recorded quads with pixel positions worked
 * out by hand. SetUp installs the render system before it creates the camera, and tests add their
 * own objects after that.
 */
#pragma once
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

// A live scene drawn into a 1920 x 1080 recording renderer through a camera at the origin whose
// half-height is 5.4 units: one world unit is exactly 100 output pixels, the origin at the centre.
class RenderFixture : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        engine.sceneManager().CreateLiveScene("Test");
        render.Install(engine, renderer);
        cameraObject = engine.CreateGameObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // 1080 pixels over 2 x 5.4 units gives the 100 pixels per unit that expected positions
        // rely on.
        camera->orthographicSize = 5.4f;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 60.f);
    }

    engine::SpriteRenderer* SpriteAt(const char* name, engine::Vec3 pos,
                                     const char* path = "art/test/solid_red.svg") {
        auto* go = engine.CreateGameObject(name);
        go->transform().SetLocalPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::MakeSprite(path);
        return sr;
    }

    // The pointers lead to recorded calls, so read them before the next Tick starts a new frame.
    std::vector<const engine::HeadlessRenderer::Call*> Quads() const {
        return renderer.CallsOf(engine::HeadlessRenderer::Kind::Quad);
    }

    // Declared first so that it is destroyed last, after the engine and the render system that
    // draw through it.
    engine::HeadlessRenderer renderer{{1920, 1080}};
    engine::Engine engine;
    engine::RenderSystem render;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
