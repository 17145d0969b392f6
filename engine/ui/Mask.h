#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of its object's children to the object's rect (its
// on-screen bounds; nested masks intersect). The object's own graphic is drawn as usual.
class Mask : public Component {};

}  // namespace engine
