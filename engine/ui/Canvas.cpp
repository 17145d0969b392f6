/*
 * Keeps the list of enabled canvases and maps each one's reference resolution onto the shared
 * output size. The scale is the largest at which the whole reference area fits, and the rest of
 * the output is split into equal margins. Drawing order comes from sortingOrder, then from how
 * recently a canvas was enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
Vec2 g_OutputSize{1920, 1080};
uint64_t g_NextSeq = 1;
}  // namespace

Canvas* Canvas::Create(std::string name, int sortingOrder) {
    GameObject* go = CreateGameObject(std::move(name));
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// The list holds plain pointers, so a canvas must leave it before its memory goes.
Canvas::~Canvas() {
    std::erase(Enabled(), this);
}

void Canvas::OnEnable() {
    // A new number on each enable puts a canvas shown again after the others of equal
    // sortingOrder.
    m_EnableSeq = g_NextSeq++;
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && !c->gameObject().destroying()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->m_EnableSeq < b->m_EnableSeq;
    });
    return out;
}

void Canvas::SetOutputSize(Vec2 size) {
    // A size with a zero or negative side is ignored and the last good one stays, which keeps the
    // scale above 0 and the matrix invertible.
    if (size.x > 0 && size.y > 0) g_OutputSize = size;
}
Vec2 Canvas::OutputSize() {
    return g_OutputSize;
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(g_OutputSize.x / referenceResolution.x, g_OutputSize.y / referenceResolution.y);
}

Affine2 Canvas::CanvasToScreenMatrix() const {
    // Uniform scale, centred, y flipped: canvas y is up from the bottom, pixels go down from the top.
    float s = scaleFactor();
    float offX = (g_OutputSize.x - referenceResolution.x * s) * 0.5f;
    float offY = (g_OutputSize.y - referenceResolution.y * s) * 0.5f;
    // With a 1080x1920 reference on a 1920x1080 output, s is 0.5625 and offX 656.25, so canvas (0,
    // 0) lands at pixel (656.25, 1080), the bottom left of the fitted area.
    return {s, 0, 0, -s, offX, offY + referenceResolution.y * s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    return CanvasToScreenMatrix().Apply(p);
}
Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    return CanvasToScreenMatrix().Inverse().Apply(p);
}

Rect Canvas::LocalRect() const {
    return {-referenceResolution.x * 0.5f, -referenceResolution.y * 0.5f, referenceResolution.x,
            referenceResolution.y};
}

Affine2 Canvas::RootMatrix() {
    Transform& t = transform();
    Vec2 centre = referenceResolution * 0.5f;
    Vec3 p = t.localPosition();
    // The root is held at the centre of the reference area, (960, 540) for 1920x1080, whatever
    // position was set; z is kept, and rotation and scale still apply.
    if (p.x != centre.x || p.y != centre.y) t.SetLocalPosition({centre.x, centre.y, p.z});
    return Affine2::TRS(centre, t.localEulerAngles().z, t.localScale().xy());
}

}  // namespace engine
