#pragma once
#include <limits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Game-facing physics settings and queries on the running engine's world. Without a world they
// log a warning and answer empty.
class Physics2D {
  public:
    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);

    static std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius,
                                                  uint32_t layerMask = Layers::ALL);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = Layers::ALL);
};

}  // namespace engine
