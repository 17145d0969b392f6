#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

// The rect children of `go` are laid out in. Objects without a RectTransform are points.
Rect LocalRectOf(const GameObject* go) {
    if (!go) return {};
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->LocalRect();
    if (auto* c = go->GetComponent<Canvas>()) return c->LocalRect();
    return {};
}

}  // namespace

Canvas* CanvasOf(const GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->parts().canvas;
    return go->GetComponent<Canvas>();
}
Mask* MaskOf(const GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->parts().mask;
    return go->GetComponent<Mask>();
}
GridLayout* GridOf(const GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->parts().grid;
    return go->GetComponent<GridLayout>();
}

GameObject* CreateUiObject(GameObject& parent, std::string name) {
    GameObject* go = parent.CreateChild(std::move(name));
    go->AddComponent<RectTransform>();
    return go;
}

void RectTransform::FindParts() const {
    const GameObject& go = gameObject();
    m_Parts = {go.GetComponent<Canvas>(), go.GetComponent<Mask>(), go.GetComponent<GridLayout>()};
    m_PartsVersion = go.componentsVersion();
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = CanvasOf(g)) found = c;
    return found;
}

Rect RectTransform::ParentRect() const {
    return LocalRectOf(gameObject().parent());
}

Rect RectTransform::LocalRect() const {
    if (auto* c = parts().canvas) return c->LocalRect();
    engine::Rect p = ParentRect();
    Vec2 size{(anchorMax.x - anchorMin.x) * p.w + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * p.h + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    engine::Rect r = LocalRect();
    return {r.w, r.h};
}

Rect RectTransform::ApplyLayout(const engine::Rect& p) {
    if (auto* c = parts().canvas) return c->LocalRect();  // a root fills the reference
    Vec2 size{(anchorMax.x - anchorMin.x) * p.w + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * p.h + sizeDelta.y};
    Vec2 ref{p.x + Lerp(anchorMin.x, anchorMax.x, pivot.x) * p.w,
             p.y + Lerp(anchorMin.y, anchorMax.y, pivot.y) * p.h};
    Transform& t = gameObject().transform();
    Vec3 lp = t.localPosition();
    // Someone moved the Transform since our last write (a tween, game code): keep that move.
    if (m_HasWritten && (lp.x != m_Written.x || lp.y != m_Written.y))
        anchoredPosition += Vec2{lp.x - m_Written.x, lp.y - m_Written.y};
    Vec2 pos = ref + anchoredPosition;
    if (lp.x != pos.x || lp.y != pos.y) t.SetLocalPosition({pos.x, pos.y, lp.z});
    m_Written = pos;
    m_HasWritten = true;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::LayoutChain() {
    std::vector<GameObject*> chain;
    for (GameObject* g = &gameObject(); g; g = g->parent()) {
        chain.push_back(g);
        if (CanvasOf(g)) break;
    }
    std::reverse(chain.begin(), chain.end());
    engine::Rect parentRect = LocalRectOf(chain.front());
    if (!CanvasOf(chain.front()))
        if (auto* rt = chain.front()->GetComponent<RectTransform>()) parentRect = rt->ApplyLayout({});
    for (size_t i = 1; i < chain.size(); ++i) {
        if (auto* grid = GridOf(chain[i - 1]); grid && grid->enabled()) grid->ApplyToChildren(parentRect.w);
        auto* rt = chain[i]->GetComponent<RectTransform>();
        parentRect = rt ? rt->ApplyLayout(parentRect) : engine::Rect{};
    }
}

Affine2 RectTransform::CanvasMatrix() {
    LayoutChain();
    Affine2 m;
    for (GameObject* g = &gameObject(); g; g = g->parent()) {
        if (auto* c = CanvasOf(g)) return c->RootMatrix() * m;
        m = g->transform().LocalMatrix() * m;
    }
    return m;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) {
    Affine2 m = CanvasMatrix();
    engine::Rect r = LocalRect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

Rect RectTransform::Rect() {
    Vec2 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::WorldCenter() {
    Affine2 m = CanvasMatrix();
    return m.Apply(LocalRect().Center());
}

}  // namespace engine
