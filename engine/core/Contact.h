#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Collider2D;
class RigidBody2D;

// What a component learns about a contact that began or ended: the other side and where they touch.
struct Contact2D {
    Ref<GameObject> otherObject;
    std::string otherName;
    std::string otherTag;
    Ref<Collider2D> collider;       // ours
    Ref<Collider2D> otherCollider;  // theirs
    std::vector<Vec2> points;       // world contact points (empty on contact end)
    Vec2 normal;                    // from us towards the other
    Vec2 relativeVelocity;
};

}  // namespace engine
