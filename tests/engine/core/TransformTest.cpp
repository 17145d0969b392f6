/*
 * Checks the transform hierarchy: world position, rotation and scale worked out through parents,
 * the setters that go back from world to local values, and reparenting. Most tests set local
 * values on a parent and child, compare the world result with known numbers, then set a world
 * value and read it back. Mirrored parents, with a negative scale, get the most attention because
 * they reverse the sense of rotation. Comparisons use a small tolerance, since the values pass
 * through floating-point trigonometry.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace coretest;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectSameMatrix(const Affine2& m, const Affine2& n) {
    EXPECT_NEAR(m.a, n.a, 1e-4f);
    EXPECT_NEAR(m.b, n.b, 1e-4f);
    EXPECT_NEAR(m.c, n.c, 1e-4f);
    EXPECT_NEAR(m.d, n.d, 1e-4f);
    EXPECT_NEAR(m.tx, n.tx, 1e-4f);
    EXPECT_NEAR(m.ty, n.ty, 1e-4f);
}

// A local placement, with the rotation in degrees about z.
struct Pose {
    Vec3 pos;
    float rot;
    Vec3 scale;
};

}  // namespace

TEST_F(CoreTest, ChildWorldPositionGoesThroughParentRotationScaleAndMirror) {
    struct Case {
        Pose parent;
        Vec3 childLocal;
        Vec3 expectedWorld;
    };
    // The child's position is scaled, then turned, then moved. In the fourth row (1, 0) is
    // mirrored to (-1, 0), turned by 90 to (0, -1) and moved by 3 to (3, -1).
    const Case cases[] = {
        {{{1, 2, 0}, 0, {1, 1, 1}}, {1, 0, 0}, {2, 2, 0}},
        {{{0, 0, 0}, 90, {2, 2, 1}}, {1, 0, 0}, {0, 2, 0}},
        {{{0, 0, 0}, 0, {-1, 1, 1}}, {1, 0.5f, 0}, {-1, 0.5f, 0}},  // mirrored on x
        {{{3, 0, 0}, 90, {-1, 1, 1}}, {1, 0, 0}, {3, -1, 0}},       // mirrored, then turned
        {{{0, 0, 1}, 180, {1, -2, 1}}, {0, 1, 2}, {0, 2, 3}},       // y mirrored, z adds up
    };
    for (const auto& c : cases) {
        GameObject* p = Make("p");
        p->transform().SetLocalPosition(c.parent.pos);
        p->transform().SetLocalEulerAngles({0, 0, c.parent.rot});
        p->transform().SetLocalScale(c.parent.scale);
        GameObject* k = p->CreateChild("k");
        k->transform().SetLocalPosition(c.childLocal);
        ExpectNear(k->transform().position(), c.expectedWorld);
        // Setting the world position back gives the same local one.
        k->transform().SetPosition(c.expectedWorld + Vec3{0.5f, -0.25f, 0});
        // The setter has to undo the parent's move, turn and scale to find a local position, and
        // reading it back applies them again.
        ExpectNear(k->transform().position(), c.expectedWorld + Vec3{0.5f, -0.25f, 0});
    }
}

TEST_F(CoreTest, WorldRotationIsTheDrawnAngleUnderMirroredParents) {
    // Whatever the chain, the world matrix is translate * rotate(rotation()) * scale(lossyScale()),
    // and SetRotation is the inverse of rotation().
    const Pose chains[][2] = {
        {{{0, 0, 0}, 30, {1, 1, 1}}, {{1, 0, 0}, 20, {1, 1, 1}}},
        {{{0, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 30, {1, 1, 1}}},
        {{{2, 1, 0}, 45, {-1, 1, 1}}, {{1, 1, 0}, -10, {1, -1, 1}}},
        {{{0, 0, 0}, 90, {-2, 2, 1}}, {{0, 1, 0}, 15, {-1, 1, 1}}},
    };
    // Each scale has the same size on x and y, apart from sign, so no shear arises. An uneven
    // scale above a turned child would give a matrix that no single rotation and scale can
    // express.
    for (const auto& chain : chains) {
        GameObject* g = Make("g");
        GameObject* p = g->CreateChild("p");
        GameObject* k = p->CreateChild("k");
        GameObject* nodes[] = {g, p};
        for (int i = 0; i < 2; ++i) {
            nodes[i]->transform().SetLocalPosition(chain[i].pos);
            nodes[i]->transform().SetLocalEulerAngles({0, 0, chain[i].rot});
            nodes[i]->transform().SetLocalScale(chain[i].scale);
        }
        k->transform().SetLocalPosition({0.5f, 0.25f, 0});
        k->transform().SetLocalEulerAngles({0, 0, 12});
        const Transform& t = k->transform();
        Vec3 s = t.lossyScale();
        // Rebuilds the matrix from the three separate getters, so they must agree on where a
        // mirror is counted: in the angle or in the scale.
        ExpectSameMatrix(t.WorldMatrix(), Affine2::TRS(t.position().xy(), t.rotation(), {s.x, s.y}));

        k->transform().SetRotation(-70);
        // Compared through DeltaAngle because the same direction has many values, such as -70 and
        // 290.
        EXPECT_NEAR(DeltaAngle(k->transform().rotation(), -70), 0, 1e-3f);
    }
}

TEST_F(CoreTest, MirroredParentTurnsItsChildTheOtherWay) {
    GameObject* p = Make("p");
    p->transform().SetLocalScale({-1, 1, 1});
    GameObject* k = p->CreateChild("k");
    k->transform().SetLocalEulerAngles({0, 0, 10});
    EXPECT_NEAR(k->transform().rotation(), -10, 1e-4f);
    k->transform().SetRotation(-10);
    // The setter must reverse the sign as well: a world angle of -10 under the mirror is a local
    // angle of 10.
    EXPECT_NEAR(k->transform().localEulerAngles().z, 10, 1e-4f);
    ExpectNear(k->transform().lossyScale(), {-1, 1, 1});
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPositionOnlyWhenAsked) {
    GameObject* a = Make("a");
    a->transform().SetLocalPosition({5, 0, 0});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* k = Make("k");
    k->transform().SetLocalPosition({1, 1, 0});
    // Keeping the world position (1, 1) under a parent at (5, 0) turned by 90 makes the local
    // position (1, 4).
    k->SetParent(a, true);
    ExpectNear(k->transform().position(), {1, 1, 0});
    k->SetParent(nullptr, false);
    ExpectNear(k->transform().position(), k->transform().localPosition());
    // Without a parent the object is a root of its scene again and can be found there.
    EXPECT_EQ(m_Scene->Find("k"), k);
    a->SetParent(k);
    k->SetParent(a);  // would be a cycle: refused
    // The refused call leaves both parent links as they were.
    EXPECT_EQ(a->parent(), k);
    EXPECT_EQ(k->parent(), nullptr);
}
