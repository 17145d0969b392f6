/*
 * Stands in for a real renderer by storing the arguments of each draw, clip and load call in
 * public vectors that tests read directly. Quads, triangles and texts go into separate lists, and
 * order keeps the sequence across the three. Texture and text sizes come from fixed formulas, so
 * expected layouts can be worked out by hand.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

// Records what the UI draws, in order.
class FakeRenderer : public engine::IRenderer {
  public:
    struct Quad {
        engine::TextureId tex;
        engine::Vec2 corners[4];
        engine::Rect uv;
        engine::Color tint;
    };
    struct Tris {
        engine::TextureId tex;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    struct TextCall {
        std::string text;
        float pixelSize;
        engine::Vec2 position;
        engine::TextAlign align;
        engine::Color color;
        float rotation;
        engine::Vec2 scale;
    };
    enum class Kind { Quad, Tris, Text };

    engine::Vec2 outputSize{1920, 1080};
    std::vector<Kind> order;
    std::vector<Quad> quads;
    std::vector<Tris> tris;
    std::vector<TextCall> texts;
    // An empty entry means clipping was switched off. Clip changes are not part of order, so their
    // place among the draws is not recorded.
    std::vector<std::optional<engine::Rect>> clips;
    std::vector<std::string> loads;  // "path@WxH"

    // Drops the recordings but keeps outputSize and the texture ids, so a key loaded again after a
    // Clear gets the same id.
    void Clear() {
        order.clear();
        quads.clear();
        tris.clear();
        texts.clear();
        clips.clear();
        loads.clear();
    }

    engine::Vec2 OutputSize() const override { return outputSize; }
    engine::TextureId LoadTexture(const std::string& path, int w, int h) override {
        std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
        loads.push_back(key);
        // The size is read before the insertion, so ids count up from 1 and 0 is never handed out.
        // For a known key try_emplace changes nothing and returns the existing entry.
        auto [it, added] = m_Ids.try_emplace(key, engine::TextureId{static_cast<uint32_t>(m_Ids.size() + 1)});
        return it->second;
    }
    engine::Vec2 TextureSize(engine::TextureId) const override { return {200, 100}; }
    void BeginFrame(engine::Color) override {}
    void DrawQuad(engine::TextureId tex, const engine::Vec2 c[4], engine::Rect uv,
                  engine::Color tint) override {
        // The array parameter is really a pointer, so the corners are copied one by one.
        quads.push_back({tex, {c[0], c[1], c[2], c[3]}, uv, tint});
        order.push_back(Kind::Quad);
    }
    void DrawTriangles(engine::TextureId tex, const std::vector<engine::Vertex>& v,
                       const std::vector<int>& i) override {
        tris.push_back({tex, v, i});
        order.push_back(Kind::Tris);
    }
    void DrawText(const std::string& text, float px, engine::Vec2 pos, engine::TextAlign align,
                  engine::Color color, float rot, engine::Vec2 scale) override {
        texts.push_back({text, px, pos, align, color, rot, scale});
        order.push_back(Kind::Text);
    }
    engine::Vec2 MeasureText(const std::string& text, float px) override {
        // Counts bytes, not characters: "GOAL" at 20 px measures 40 x 20, while a two-byte letter
        // counts as two.
        return {px * 0.5f * static_cast<float>(text.size()), px};
    }
    void SetClip(const engine::Rect* r) override {
        // Copies the rect, so the caller's may go away after the call.
        clips.push_back(r ? std::optional<engine::Rect>(*r) : std::nullopt);
    }
    void EndFrame() override {}

  private:
    std::map<std::string, engine::TextureId> m_Ids;
};
