#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable control: onClick's listeners run in the order added when a pointer is pressed and
// released over it. A button that is not interactable takes no pointer events (they do not pass to
// its ancestors either) and shows its target graphic in disabledColor.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    enum class Transition { None, ColorTint };

    UiEvent<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when left empty
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return m_PressCount > 0; }
    // Tints the target graphic for the current state (also done every late frame).
    void UpdateLook();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnLateUpdate() override { UpdateLook(); }
    void OnDisable() override;

  private:
    Graphic* Target();
    int m_PressCount = 0;  // pointers holding it down
};

}  // namespace engine
