#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the press. Valid during the call only.
struct PointerEventData {
    int pointerId = 0;          // mouse = 0, fingers from 1
    Vec2 position;              // output pixels, origin top-left
    Vec2 pressPosition;         // where the pointer went down
    GameObject* hit = nullptr;  // the raycast target under the pointer (may be a child of the handler)
};

// Components implement these to receive pointer events. The UI system delivers an event to the
// nearest object, from the hit upwards, with an enabled component implementing the interface.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    // False lets the event pass on to an ancestor (a component with nothing to do for it).
    virtual bool WantsPointerDown() const { return true; }
};

// Goes to the handler found when the pointer went down, wherever it is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
    virtual bool WantsPointerUp() const { return true; }
};

// Pressed and released over the same handler.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
    virtual bool WantsPointerClick() const { return true; }
};

}  // namespace engine
