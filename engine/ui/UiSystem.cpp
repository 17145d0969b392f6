/*
 * Lays out, draws and hit-tests the active canvases, and turns pointer presses into handler calls.
 * Drawing and hit-testing share one tree walk, which computes each element's matrix, rect and
 * clip, so what is hit agrees with what is seen. Layout on its own replays a cached list of the
 * same nodes. Route runs the layout first, then the keyboard of the focused field, then the
 * pointers; the handlers found at a press are kept per pointer id until its release.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

UiSystem* g_Current = nullptr;

// One element met while walking a canvas, in draw order.
struct Visit {
    GameObject* go;
    Affine2 matrix;            // own space -> canvas units
    Rect rect;                 // own space
    std::optional<Rect> clip;  // output pixels, from the masks above
};

// Transforms all four corners and takes their extremes, because a rotated rect has no fixed lowest
// corner. The result is the upright box around it, so a rotated mask clips to that box and not to
// its slanted edges.
Rect ScreenBounds(const Affine2& toScreen, const Affine2& m, const Rect& r) {
    Vec2 c[4] = {toScreen.Apply(m.Apply({r.x, r.y})), toScreen.Apply(m.Apply({r.x + r.w, r.y})),
                 toScreen.Apply(m.Apply({r.x, r.y + r.h})), toScreen.Apply(m.Apply({r.x + r.w, r.y + r.h}))};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that don't overlap give zero width or height, never a negative one: spans 0 to 10 and
    // 20 to 30 give a width of 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Lays out and visits a canvas' tree depth first in child order (later siblings on top). No game
// code runs during the walk, so the tree cannot change under it.
template <class F>
void WalkNode(Canvas& canvas, const Affine2& toScreen, GameObject* go, const Affine2& parentMatrix,
              const Rect& parentRect, const std::optional<Rect>& clip, bool root, F& visit) {
    if (!go->activeInHierarchy() || go->destroying()) return;
    auto* rt = go->GetComponent<RectTransform>();
    Affine2 m;
    Rect rect;
    if (root) {
        m = canvas.RootMatrix();
        rect = canvas.LocalRect();
    } else {
        if (CanvasOf(go)) return;  // a nested canvas draws as a root of its own
        // An object without a RectTransform passes an empty rect on to its children. ApplyLayout
        // comes before LocalMatrix is read on the next line, so that the matrix reflects this
        // layout.
        rect = rt ? rt->ApplyLayout(parentRect) : Rect{};
        m = parentMatrix * go->transform().LocalMatrix();
    }
    visit(Visit{go, m, rect, clip});
    std::optional<Rect> childClip = clip;
    // The mask clips only the children; its own object was already visited with the clip from
    // above. Nested masks narrow each other through Intersect.
    if (auto* mask = MaskOf(go); mask && mask->enabled()) {
        Rect b = ScreenBounds(toScreen, m, rect);
        childClip = clip ? Intersect(*clip, b) : b;
    }
    // The grid has to place the children before the loop below visits them and reads their rects.
    if (auto* grid = GridOf(go); grid && grid->enabled()) grid->ApplyToChildren(rect.w);
    for (auto& ch : go->children()) WalkNode(canvas, toScreen, ch.get(), m, rect, childClip, false, visit);
}

// The layout alone visits the same nodes as the walk above, in the same order; it records them
// so that the next frames replay the list instead of walking the tree.
void CollectChildren(GameObject* go, int index, std::vector<Canvas::LayoutEntry>& out);

// Must skip exactly the nodes that WalkNode skips, nested canvases included, or the replayed
// layout would differ from the drawn one. Appending the node before its children puts every parent
// at a lower index than its children.
void CollectNode(GameObject* go, int parent, std::vector<Canvas::LayoutEntry>& out) {
    if (!go->activeInHierarchy() || go->destroying()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt ? rt->parts().canvas != nullptr : go->GetComponent<Canvas>() != nullptr) return;
    GridLayout* grid = rt ? rt->parts().grid : go->GetComponent<GridLayout>();
    out.push_back({rt, grid, parent});
    CollectChildren(go, static_cast<int>(out.size()) - 1, out);
}

void CollectChildren(GameObject* go, int index, std::vector<Canvas::LayoutEntry>& out) {
    for (auto& ch : go->children()) CollectNode(ch.get(), index, out);
}

template <class F>
void WalkCanvas(Canvas& canvas, F&& visit) {
    Affine2 toScreen = canvas.CanvasToScreenMatrix();
    WalkNode(canvas, toScreen, &canvas.gameObject(), Affine2{}, Rect{}, std::nullopt, true, visit);
}

// Climbs from the hit object towards the root and returns the first active component of type T
// that also wants the event; one that doesn't is passed over and the climb goes on. The object
// holding the Canvas is still searched, but nothing above it.
template <class T, class Wants>
Ref<Component> FindHandler(GameObject* hit, Wants wants) {
    for (GameObject* g = hit; g; g = g->parent()) {
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && !g->destroying())
                if (auto* h = ComponentCast<T>(c.get()); h && wants(*h)) return Ref<Component>(c.get());
        if (g->GetComponent<Canvas>()) break;
    }
    return {};
}

// Handlers are kept between press and release and may be disabled or destroyed meanwhile, so they
// are checked again right before each call. Gives null when the handler can no longer take the
// event.
template <class T>
T* Live(const Ref<Component>& r) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled() || c->gameObject().destroying()) return nullptr;
    return ComponentCast<T>(c);
}

}  // namespace

UiSystem::~UiSystem() {
    // The listener captures this object, so it must not outlive it.
    if (m_ListenerId) Input::RemoveFrameListener(m_ListenerId);
    // A system installed later may have taken the place already; only our own entry is cleared.
    if (g_Current == this) g_Current = nullptr;
}

UiSystem* UiSystem::Current() {
    return g_Current;
}

void UiSystem::Install(Engine& engine) {
    if (!engine.hooks().input) engine.hooks().input = [] { Input::BeginFrame(); };
    // A nonzero id means the listener is in place, so installing again doesn't route each frame
    // twice.
    if (!m_ListenerId) m_ListenerId = Input::AddFrameListener([this] { Route(); });
    g_Current = this;
}

void UiSystem::Draw(IRenderer& r) {
    // Comes before the loop asks any canvas for its scale or matrix.
    Canvas::SetOutputSize(r.OutputSize());
    std::optional<Rect> current;  // the clip set on the renderer
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        float scale = canvas->scaleFactor();
        Affine2 toScreen = canvas->CanvasToScreenMatrix();
        WalkCanvas(*canvas, [&](const Visit& v) {
            bool any = false;
            for (auto& c : v.go->components()) {
                auto* g = ComponentCast<Graphic>(c.get());
                if (!g || !g->enabled()) continue;
                // The clip is touched only when an element really draws and needs a different one,
                // so a run of elements under the same mask sets it once. The value carries over
                // from one canvas to the next.
                if (!any && v.clip != current) {
                    current = v.clip;
                    r.SetClip(current ? &*current : nullptr);
                }
                any = true;
                g->Draw(UiDrawContext{r, *canvas, toScreen, v.matrix, v.rect, scale});
            }
        });
    }
    // Leaves the renderer unclipped for whatever draws next.
    if (current) r.SetClip(nullptr);
}

GameObject* UiSystem::Raycast(Vec2 screen) {
    auto canvases = Canvas::ActiveCanvases();
    // Canvases are searched in the reverse of their drawing order, so the first one with a hit is
    // the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Vec2 cp = canvas.ScreenToCanvas(screen);
        GameObject* top = nullptr;
        WalkCanvas(canvas, [&](const Visit& v) {
            bool target = false;
            for (auto& c : v.go->components())
                if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && g->raycastTarget)
                    target = true;
            if (!target) return;
            // Clips are in output pixels and are tested with the screen point; the rect test below
            // takes the canvas point back into the element's own space.
            if (v.clip && !v.clip->Contains(screen)) return;
            const Affine2& m = v.matrix;
            // A matrix with no area has no inverse, so such an element can't be hit.
            if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return;    // scaled to nothing
            if (v.rect.Contains(m.Inverse().Apply(cp))) top = v.go;  // later ones are drawn on top
        });
        if (top) return top;
    }
    return nullptr;
}

// The three handlers are looked up separately, so a press on a button inside a larger widget may
// send the click to one and the down to the other. With no hit all three stay empty, but the press
// is still recorded.
void UiSystem::PointerDown(const Pointer& p) {
    GameObject* hit = Raycast(p.position);
    Press press{p.position, {}, {}, {}};
    if (hit) {
        press.down = FindHandler<PointerDownHandler>(hit, [](auto& h) { return h.WantsPointerDown(); });
        press.up = FindHandler<PointerUpHandler>(hit, [](auto& h) { return h.WantsPointerUp(); });
        press.click = FindHandler<PointerClickHandler>(hit, [](auto& h) { return h.WantsPointerClick(); });
    }
    // A press anywhere but on the field being edited ends the editing.
    if (InputField* focused = InputField::Focused(); focused && press.click.get() != focused)
        focused->DeactivateInputField();
    // Stored before the handler runs, so a release routed from inside it already finds the press.
    m_Presses[p.id] = press;
    if (auto* h = Live<PointerDownHandler>(press.down)) h->OnPointerDown({p.id, p.position, p.position, hit});
}

void UiSystem::PointerUp(const Pointer& p) {
    auto it = m_Presses.find(p.id);
    // A release without a recorded press is ignored.
    if (it == m_Presses.end()) return;
    Press press = it->second;
    // The press is taken out before any handler runs, so input fed from a handler can't deliver
    // this release a second time.
    m_Presses.erase(it);
    GameObject* hit = Raycast(p.position);
    PointerEventData e{p.id, p.position, press.position, hit};
    if (auto* h = Live<PointerUpHandler>(press.up)) h->OnPointerUp(e);
    // The up handler may have changed the tree: look again before deciding on the click.
    if (!Live<PointerClickHandler>(press.click)) return;
    hit = Raycast(p.position);
    if (!hit) return;
    Ref<Component> over =
        FindHandler<PointerClickHandler>(hit, [](auto& h) { return h.WantsPointerClick(); });
    // Compares the handlers and not the hit objects: pressing a button's label and releasing on
    // its background is still a click.
    if (over.get() != press.click.get()) return;
    e.hit = hit;
    if (auto* h = Live<PointerClickHandler>(press.click)) h->OnPointerClick(e);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    canvas.RootMatrix();  // places the canvas object, like a draw would
    GameObject& root = canvas.gameObject();
    // The cached list holds raw pointers into the tree and is good only for the hierarchy version
    // it was built at.
    if (canvas.m_LayoutVersion != GameObject::HierarchyVersion()) {
        canvas.m_LayoutEntries.clear();
        auto* rt = root.GetComponent<RectTransform>();
        canvas.m_RootGrid = rt ? rt->parts().grid : root.GetComponent<GridLayout>();
        CollectChildren(&root, -1, canvas.m_LayoutEntries);
        canvas.m_LayoutVersion = GameObject::HierarchyVersion();
    }
    // Each entry's rect, for its children; a parent always comes before its children.
    thread_local std::vector<Rect> rects;
    const auto& entries = canvas.m_LayoutEntries;
    rects.resize(entries.size());
    const Rect rootRect = canvas.LocalRect();
    if (canvas.m_RootGrid && canvas.m_RootGrid->enabled()) canvas.m_RootGrid->ApplyToChildren(rootRect.w);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Canvas::LayoutEntry& e = entries[i];
        // A parent of -1 means the canvas itself. With A under the canvas and B under A, A is
        // entry 0 with parent -1 and B is entry 1 with parent 0, so B reads rects[0], filled one
        // step earlier.
        const Rect& parentRect = e.parent < 0 ? rootRect : rects[e.parent];
        rects[i] = e.rect ? e.rect->ApplyLayout(parentRect) : Rect{};
        // Runs before the children's entries, which come later in the list, are laid out.
        if (e.grid && e.grid->enabled()) e.grid->ApplyToChildren(rects[i].w);
    }
}

void UiSystem::Layout() {
    for (Canvas* canvas : Canvas::ActiveCanvases()) LayoutCanvas(*canvas);
}

void UiSystem::Route() {
    Layout();
    if (InputField* focused = InputField::Focused()) focused->ProcessKeyboard();
    // A copy: handlers may do anything, including feeding new input.
    std::vector<Pointer> pointers = Input::Pointers();
    for (const Pointer& p : pointers) {
        // Down goes before up, so a tap that starts and ends within one frame still gives a press,
        // a release and a click.
        if (p.pressedThisFrame) PointerDown(p);
        if (p.releasedThisFrame) PointerUp(p);
    }
    // Presses of pointers that vanished without a release (input reset) are dropped.
    std::erase_if(m_Presses, [&](const auto& kv) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [&](const Pointer& p) { return p.id == kv.first; });
    });
}

}  // namespace engine
