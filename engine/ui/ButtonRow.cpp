#include "engine/ui/ButtonRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ButtonRow::OnEnable() {
    // Settled at the next update: the buttons may be filled in after the row is enabled.
    m_Fresh = true;
    m_Shown = 0;
    HideRings();
}

void ButtonRow::OnDisable() {
    HideRings();
}

bool ButtonRow::Usable(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    const Button* b = buttons[static_cast<size_t>(index)].get();
    return b && b->interactable && b->isActiveAndEnabled();
}

Button* ButtonRow::Focused() const {
    if (m_Fresh) return Usable(startIndex) ? buttons[static_cast<size_t>(startIndex)].get() : nullptr;
    return Usable(m_Focus) ? buttons[static_cast<size_t>(m_Focus)].get() : nullptr;
}

// To the next button that can be pressed that way, wrapping round; stays put when there is none.
void ButtonRow::Move(int step) {
    const int n = static_cast<int>(buttons.size());
    for (int i = 1; i <= n; ++i) {
        const int next = ((m_Focus + step * i) % n + n) % n;
        if (Usable(next)) {
            m_Focus = next;
            return;
        }
    }
}

void ButtonRow::OnUpdate() {
    if (buttons.empty()) return;
    if (m_Fresh) {
        m_Fresh = false;
        m_Focus = std::clamp(startIndex, 0, static_cast<int>(buttons.size()) - 1);
    }
    if (Input::GetKeyDown(Key::Left)) Move(-1);
    if (Input::GetKeyDown(Key::Right)) Move(1);
    if (!Usable(m_Focus)) Move(1);  // the focused one was hidden or switched off meanwhile
    bool confirm =
        std::any_of(confirmKeys.begin(), confirmKeys.end(), [](Key k) { return Input::GetKeyDown(k); });
    for (Key k : padConfirmKeys) confirm = confirm || Input::KeyDownDevice(k) == InputDevice::Gamepad;
    ShowRing();
    m_Shown += Time::unscaledDeltaTime;
    if (!confirm || m_Shown < armDelay) return;
    if (Button* b = Focused()) b->OnPointerClick(PointerEventData{});
}

void ButtonRow::ShowRing() {
    const InputDevice last = Input::LastDevice();
    const bool wanted = last == InputDevice::Keyboard || last == InputDevice::Gamepad;
    if (m_Rings.size() < buttons.size()) m_Rings.resize(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool on = wanted && static_cast<int>(i) == m_Focus && Usable(m_Focus);
        GameObject* ring = m_Rings[i].get();
        if (!ring && on) {
            Button* b = buttons[i].get();
            auto* rect = b->GetComponent<RectTransform>();
            if (!rect) continue;
            ring = CreateUiObject(b->gameObject(), "FocusRing");
            auto* ringRect = ring->GetComponent<RectTransform>();
            ringRect->StretchToParent();
            ringRect->sizeDelta = {2 * ringMargin, 2 * ringMargin};
            auto* image = ring->AddComponent<Image>();
            const Vec2 size = rect->Size();
            image->sprite = size.x > 1.5f * size.y ? ringWide : ringRound;
            image->raycastTarget = false;
            m_Rings[i] = ring;
        }
        if (ring && ring->activeSelf() != on) ring->SetActive(on);
    }
}

void ButtonRow::HideRings() {
    for (auto& ring : m_Rings)
        if (GameObject* go = ring.get()) go->SetActive(false);
}

}  // namespace engine
