#pragma once
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "TestProcess.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A live scene with one canvas on a 1920 x 1080 output, the UI installed, input cleared.
class UiFixture : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        engine.sceneManager().CreateLiveScene("Test");
        ui.Install(engine);
        canvas = engine::Canvas::Create("Canvas");
    }

    void Tick() { engine.Tick(1.f / 60.f); }

    // A fixed-size element anchored at its parent's centre.
    engine::RectTransform* Element(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                                   engine::Vec2 size) {
        auto* rt = engine::CreateUiObject(parent, name)->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    engine::Image* ImageAt(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                           engine::Vec2 size) {
        return Element(parent, name, pos, size)->gameObject().AddComponent<engine::Image>();
    }
    engine::GameObject& Root() { return canvas->gameObject(); }

    // Pointer events at canvas points (y up from the bottom-left); they take effect on the next Tick.
    void Down(int id, engine::Vec2 canvasPoint) {
        engine::Input::PointerEvent(id, canvas->CanvasToScreen(canvasPoint), true, false);
    }
    void Up(int id, engine::Vec2 canvasPoint) {
        engine::Input::PointerEvent(id, canvas->CanvasToScreen(canvasPoint), false, true);
    }

    engine::Engine engine;
    engine::UiSystem ui;
    engine::Canvas* canvas = nullptr;
    FakeRenderer renderer;
};
