/*
 * Passes calls on to the world of the running engine, looked up afresh on each call, so no pointer
 * to a world is kept here. World logs a warning naming the call when there is none, and the
 * function then does nothing or returns a default.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
PhysicsWorld* World(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Log::Warning(std::string("Physics2D.") + what + ": no physics world");
    return w;
}
}  // namespace

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = World("gravity");
    // Without a world this is a zero vector, the same answer as a world without gravity.
    return w ? w->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld* w = World("SetGravity")) w->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    // No world reads as not ignored.
    return w && w->GetIgnoreLayerCollision(a, b);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreCollision")) w->IgnoreCollision(a, b, ignore);
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    PhysicsWorld* w = World("OverlapCircle");
    return w ? w->OverlapCircle(center, radius, layerMask) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    PhysicsWorld* w = World("Raycast");
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

}  // namespace engine
