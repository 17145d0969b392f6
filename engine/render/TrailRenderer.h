#pragma once
#include <deque>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTexture.h"

namespace engine {

// A motion trail: remembers where its object has been (in world space, on game time) and draws a
// strip that tapers from startWidth/startColor at the object to endWidth/endColor at the tail.
class TrailRenderer : public Renderable {
  public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.3f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // world units between remembered points
    bool emitting = true;
    SpriteRef sprite;  // optional texture, stretched along the trail

    struct Point {
        Vec2 position;
        double time;
    };

    void Clear() { m_Points.clear(); }
    const std::deque<Point>& points() const { return m_Points; }

    void OnEnable() override;
    void OnLateUpdate() override;
    void Render(const RenderView& view) override;

  private:
    void Age();
    std::deque<Point> m_Points;  // oldest first
    std::vector<Vertex> m_Vertices;
    std::vector<int> m_Indices;
    SpriteTexture m_Texture;
};

}  // namespace engine
