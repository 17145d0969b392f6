#include "engine/ui/ButtonRow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The rows shown, oldest first: the last one is the panel on top.
std::vector<Ref<ButtonRow>>& Stack() {
    static std::vector<Ref<ButtonRow>> stack;
    return stack;
}

void Remove(ButtonRow* row) {
    auto& stack = Stack();
    std::erase_if(stack, [row](const Ref<ButtonRow>& r) { return !r || r.get() == row; });
}

void CollectUnder(const GameObject& go, std::vector<Ref<Button>>& out) {
    for (const auto& c : go.components())
        if (auto* b = ComponentCast<Button>(c.get())) out.emplace_back(b);
    for (const auto& child : go.children())
        if (!child->GetComponent<ButtonRow>()) CollectUnder(*child, out);
}

// A mouse click after the keys hides the ring until the next key: the player has moved on to the
// pointer. Every row works it out from the same frame's input, so any of them showing keeps it.
struct PointerState {
    bool pointer = false;
    int64_t frame = -1;
};
PointerState& Pointed() {
    static PointerState state;
    return state;
}

bool PointerSinceLastKey() {
    auto& [pointer, frame] = Pointed();
    if (frame == Time::frameCount) return pointer;
    frame = Time::frameCount;
    for (const Pointer& p : Input::Pointers())
        if (p.pressedThisFrame) return pointer = true;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) return pointer = false;
    return pointer;
}

}  // namespace

ButtonRow* ButtonRow::Top() {
    auto& stack = Stack();
    std::erase_if(stack, [](const Ref<ButtonRow>& r) { return !r; });
    return stack.empty() ? nullptr : stack.back().get();
}

void ButtonRow::ResetStack() {
    Stack().clear();
    Pointed() = {};
}

void ButtonRow::OnEnable() {
    Remove(this);
    Stack().emplace_back(this);
    // Settled at the next update: the buttons may be filled in after the row is enabled.
    m_Fresh = true;
    m_Shown = 0;
    m_QuietFrame = Time::frameCount;
    HideRing();
}

void ButtonRow::OnDisable() {
    HideRing();
    const bool wasTop = Top() == this;
    Remove(this);
    if (ButtonRow* below = Top(); below && wasTop) below->m_QuietFrame = Time::frameCount;
}

bool ButtonRow::Usable(const Button* b) {
    return b && b->interactable && b->isActiveAndEnabled();
}

std::vector<Button*> ButtonRow::Candidates() {
    if (collect && m_CollectedAt != GameObject::HierarchyVersion()) {
        m_CollectedAt = GameObject::HierarchyVersion();
        m_Collected.clear();
        CollectUnder(gameObject(), m_Collected);
    }
    std::vector<Button*> out;
    for (const auto* list : {&buttons, &m_Collected})
        for (const auto& ref : *list)
            if (Button* b = ref.get(); Usable(b) && std::find(out.begin(), out.end(), b) == out.end())
                out.push_back(b);
    return out;
}

Button* ButtonRow::Focused() const {
    Button* b = m_Focus.get();
    return Usable(b) ? b : nullptr;
}

namespace {

Vec2 CenterOf(Button& b, Vec2* size = nullptr) {
    auto* rect = b.GetComponent<RectTransform>();
    if (!rect) return {};
    if (size) {
        const Rect r = rect->Rect();
        *size = {r.w, r.h};
    }
    return rect->WorldCenter();
}

}  // namespace

Button* ButtonRow::StartFocus(bool waitForStart) {
    if (Button* start = startButton.get()) {
        if (Usable(start)) return start;
        // Shown but switched off for a moment (a screen still drawing itself): wait for it rather
        // than sit on the button beside it.
        if (waitForStart && start->isActiveAndEnabled()) return nullptr;
    }
    if (startIndex >= 0 && startIndex < static_cast<int>(buttons.size()) &&
        Usable(buttons[static_cast<size_t>(startIndex)].get()))
        return buttons[static_cast<size_t>(startIndex)].get();
    // Else the one nearest the middle of the row's own rect: a panel's main choice sits there.
    const std::vector<Button*> all = Candidates();
    if (all.empty()) return nullptr;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return all.front();
    const Vec2 middle = rect->WorldCenter();
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Button* b : all) {
        const Vec2 d = CenterOf(*b) - middle;
        if (const float distance = d.x * d.x + d.y * d.y; distance < bestDistance) {
            bestDistance = distance;
            best = b;
        }
    }
    return best;
}

Button* ButtonRow::Nearest(Button& from, Direction direction, const std::vector<Button*>& candidates) {
    Vec2 size;
    const Vec2 origin = CenterOf(from, &size);
    const bool across = direction == Direction::Left || direction == Direction::Right;
    const float sign = direction == Direction::Right || direction == Direction::Up ? 1.f : -1.f;
    // A button must lie clearly that way: more than a quarter of this one's extent, so a row whose
    // middles differ a little is not taken for a step up or down.
    const float minimum = 0.25f * (across ? size.x : size.y);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == &from || !Usable(b)) continue;
        const Vec2 d = CenterOf(*b) - origin;
        const float along = sign * (across ? d.x : d.y);
        const float aside = std::abs(across ? d.y : d.x);
        if (along <= minimum) continue;
        if (const float score = along + 2 * aside; score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

void ButtonRow::OnUpdate() {
    const InputDevice last = Input::LastDevice();
    const bool keysInUse =
        (last == InputDevice::Keyboard || last == InputDevice::Gamepad) && !PointerSinceLastKey();
    if (Top() != this) {
        HideRing();
        return;
    }
    if (m_Fresh) {
        m_Fresh = false;
        m_Moved = false;
    }
    // Until the player moves it, the focus follows the start (which may only now be pressable);
    // afterwards it stays put unless its button was hidden or switched off meanwhile.
    if (!m_Moved || !Usable(m_Focus.get())) m_Focus = StartFocus(!m_Moved);
    m_Shown += Time::unscaledDeltaTime;
    if (Time::frameCount == m_QuietFrame) {
        ShowRing(keysInUse);
        return;
    }

    const bool confirm =
        std::any_of(confirmKeys.begin(), confirmKeys.end(), [](Key k) { return Input::GetKeyDown(k); });
    // A pad's south button is both jump (up) and confirm: the confirm wins.
    if (!confirm) {
        struct Move {
            Key key;
            Direction direction;
        };
        for (Move m : {Move{Key::Left, Direction::Left}, Move{Key::Right, Direction::Right},
                       Move{Key::Up, Direction::Up}, Move{Key::Down, Direction::Down}}) {
            if (!Input::GetKeyDown(m.key)) continue;
            // Read only on a key: the row runs every frame a panel shows.
            Button* from = m_Focus.get();
            Button* next = from ? Nearest(*from, m.direction, Candidates()) : StartFocus(false);
            if (next) {
                m_Focus = next;
                m_Moved = true;
            }
            break;
        }
    }
    ShowRing(keysInUse);
    if (!confirm || m_Shown < armDelay) return;
    if (Button* b = Focused()) b->OnPointerClick(PointerEventData{});
}

void ButtonRow::ShowRing(bool wanted) {
    Button* b = Focused();
    GameObject* ring = m_Ring.get();
    if (ring && (!b || ring->parent() != &b->gameObject())) {
        ring->SetActive(false);
        ring = nullptr;
        m_Ring.reset();
    }
    if (!b || !wanted) {
        if (ring) ring->SetActive(false);
        return;
    }
    if (!ring) ring = b->gameObject().FindChild("FocusRing");
    if (!ring) {
        auto* rect = b->GetComponent<RectTransform>();
        if (!rect) return;
        ring = CreateUiObject(b->gameObject(), "FocusRing");
        auto* ringRect = ring->GetComponent<RectTransform>();
        ringRect->StretchToParent();
        ringRect->sizeDelta = {2 * ringMargin, 2 * ringMargin};
        auto* image = ring->AddComponent<Image>();
        const Vec2 size = rect->Size();
        image->sprite = size.x > 1.5f * size.y   ? ringWide
                        : size.y > 1.2f * size.x ? (ringTall ? ringTall : ringRound)
                                                 : ringRound;
        image->raycastTarget = false;
    }
    m_Ring = ring;
    if (!ring->activeSelf()) ring->SetActive(true);
}

void ButtonRow::HideRing() {
    if (GameObject* go = m_Ring.get()) go->SetActive(false);
}

}  // namespace engine
