#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Raw pointer events of a UI object as listener lists (the on-screen controls bind their down and
// up handlers here). An event with no listeners passes on to the ancestors.
class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
  public:
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
    bool WantsPointerDown() const override { return onPointerDown.ListenerCount() > 0; }
    bool WantsPointerUp() const override { return onPointerUp.ListenerCount() > 0; }
    bool WantsPointerClick() const override { return onPointerClick.ListenerCount() > 0; }
};

}  // namespace engine
