/*
 * Counts the pointers holding the button, turns that and interactable into a tint, and passes
 * clicks on to onClick.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Graphic* Button::Target() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    return targetGraphic.get();
}

void Button::UpdateLook() {
    Graphic* g = Target();
    if (!g) return;
    if (transition == Transition::None)
        g->SetTint(Color::White());
    else
        g->SetTint(!interactable ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    ++m_PressCount;
    UpdateLook();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Stops at 0 because a press made while not interactable was never counted; at -1 the next
    // real press would only reach 0 and not show as pressed.
    m_PressCount = std::max(0, m_PressCount - 1);
    UpdateLook();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    // A press whose release never arrives (the button was hidden while held) must not stick.
    m_PressCount = 0;
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::White());
}

}  // namespace engine
