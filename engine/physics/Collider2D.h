#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody2D;

// One convex piece of a collider in the space of the body it is attached to.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon (convex, at most 8, counter-clockwise) or edge (2)
};

// Base of the colliders. A collider attaches to the RigidBody2D on its own object or the nearest
// parent; with none it gets a static body of its own that follows its object. Its shapes follow the
// object's world scale (negative scales mirror) and are rebuilt when that scale changes.
// Disabling the component removes its fixtures, which ends its contacts.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    float friction() const { return m_Friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);
    float density() const { return m_Density; }
    void SetDensity(float density);
    // A trigger reports contacts but does not push.
    bool isTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return m_Offset; }
    void SetOffset(Vec2 offset);

    // The rigid body this collider moves with (none for a collider with its own static body).
    RigidBody2D* attachedRigidbody() const { return m_AttachedBody; }
    // Number of Box2D fixtures currently built (0 while disabled).
    int fixtureCount() const { return static_cast<int>(m_Fixtures.size()); }
    uint64_t id() const { return m_Id; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Appends the collider's pieces; toBody maps the object's local space (unscaled units of the
    // collider's own fields) into body space and carries the scale.
    virtual void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const = 0;
    // Call after changing a field that changes the geometry.
    void MarkShapeDirty();

    static void AddCircle(std::vector<ColliderShape>& out, const Affine2& toBody, Vec2 center, float radius);
    // Any point cloud: its convex hull, split into pieces of at most 8 vertices.
    // Returns false when the points were not convex (their hull was used).
    static bool AddPolygon(std::vector<ColliderShape>& out, const Affine2& toBody,
                           const std::vector<Vec2>& pts);
    static void AddEdges(std::vector<ColliderShape>& out, const Affine2& toBody,
                         const std::vector<Vec2>& pts);

  private:
    friend class PhysicsWorld;
    friend class RigidBody2D;

    void Attach();   // finds its body and builds the fixtures
    void Detach();   // removes the fixtures (and an own static body)
    void PreStep();  // layer, scale and own-body pose checks before a world step
    void BuildFixtures();
    void Rebuild();
    void CreateFixtures(const std::vector<ColliderShape>& shapes);
    void DestroyFixtures();
    bool UpdateShapesInPlace(const std::vector<ColliderShape>& shapes);
    Affine2 ComputeToBody() const;
    void ApplyMaterial();
    RigidBody2D* FindRigidBody() const;
    b2Body* body() const;

    PhysicsWorld* m_World = nullptr;
    RigidBody2D* m_AttachedBody = nullptr;
    b2Body* m_OwnBody = nullptr;  // static body when no rigid body is found
    std::vector<b2Fixture*> m_Fixtures;
    Affine2 m_ToBody;
    Vec2 m_OwnPos;
    float m_OwnRot = 0;
    uint64_t m_Id;
    int m_RawLayer = 0;     // the object's layer when last filtered
    int m_FilterLayer = 0;  // the layer used for filtering (0 for an invalid one)
    float m_Friction = 0.4f;
    float m_Bounciness = 0;
    float m_Density = 1;
    Vec2 m_Offset;
    bool m_IsTrigger = false;
    bool m_ShapeDirty = false;
    bool m_NeedsAttach = false;
};

}  // namespace engine
