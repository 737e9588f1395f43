/*
 * Builds a small scene with a resting box, a trigger ball and a hinge, lets the debug drawer
 * collect it, and counts the resulting segments by colour. It then switches the drawing options
 * off and collects again to see that nothing is left.
 */
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_debug_draw.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using DebugDrawTest = PhysicsTest;

TEST_F(DebugDrawTest, ListsShapesJointsAndContacts) {
    ground({0, -0.5f}, {10, 1});
    GameObject& b = box("box", {0, 0.5f});
    GameObject& c = ball("ball", {3, 0.5f});
    // As a trigger the ball gets no support from the ground, so the contact lines counted below
    // come from the box alone.
    c.getComponent<CircleCollider2D>()->setIsTrigger(true);
    auto& hinge = b.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(c.getComponent<Rigidbody2D>());
    steps(5);
    PhysicsDebugDraw draw;
    draw.collect(world);
    int staticEdges = 0, dynamicEdges = 0, jointLines = 0, contactLines = 0;
    for (auto& s : draw.segments()) {
        staticEdges += s.color == PhysicsDebugDraw::kStatic;
        // A body that has fallen asleep changes colour, so both colours count. The ball is listed
        // as a circle, which leaves the box's four edges.
        dynamicEdges += s.color == PhysicsDebugDraw::kDynamic || s.color == PhysicsDebugDraw::kSleeping;
        jointLines += s.color == PhysicsDebugDraw::kJoint;
        contactLines += s.color == PhysicsDebugDraw::kContact;
    }
    EXPECT_EQ(staticEdges, 4);
    EXPECT_EQ(dynamicEdges, 4);
    EXPECT_EQ(jointLines, 3);
    EXPECT_EQ(contactLines, 2);  // the box rests on two corners
    bool triggerCircle = false;
    // The radius is compared as well as the colour, with a small tolerance because it is a float.
    for (auto& k : draw.circles()) triggerCircle |= k.color == PhysicsDebugDraw::kTrigger && std::abs(k.radius - 0.5f) < 1e-5f;
    EXPECT_TRUE(triggerCircle);
    // The same drawer is used again, so empty lists also prove that collecting discards the
    // earlier results.
    draw.drawShapes = draw.drawJoints = draw.drawContacts = false;
    draw.collect(world);
    EXPECT_TRUE(draw.segments().empty());
    EXPECT_TRUE(draw.circles().empty());
}

}  // namespace
}  // namespace physics_test
