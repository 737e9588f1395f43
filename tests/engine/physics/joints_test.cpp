/*
 * These tests check that joints hold, limit, drive or release the bodies they connect. A joint is
 * a component on one body; it links to a connected body or, when none is set, to a point or line
 * in the world. Most cases freeze one side or make it kinematic, so that the other side's motion
 * alone shows what the joint does. Limits, motors, the enabled flag and the connected body are
 * also changed between steps, and the joint must follow.
 */
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/slider_joint2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using JointsTest = PhysicsTest;

// Fixes the sign and meaning of the joint angle. With the base frozen, the angle has to equal the
// arm's own rotation.
TEST_F(JointsTest, HingeAngleIsTheConnectedBodysTurnRelativeToThisOne) {
    Physics2D::setGravity({0, 0});
    GameObject& base = box("base", {0, 0});
    base.getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& arm = box("arm", {1, 0}, {2, 0.2f});
    auto& hinge = base.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(arm.getComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(hinge.jointAngle(), 0);
    // The hinge sits at the base's centre, one unit from the arm's, so part of this spin goes into
    // swinging the arm round. After half a second the angle is therefore well short of the 45
    // degrees of a free spin, which is why the threshold is just 5.
    arm.getComponent<Rigidbody2D>()->setAngularVelocity(90);  // counter-clockwise
    steps(25);
    EXPECT_GT(hinge.jointAngle(), 5);
    EXPECT_NEAR(hinge.jointAngle(), arm.getComponent<Rigidbody2D>()->rotation(), 0.5f);
    EXPECT_GT(hinge.jointSpeed(), 0);
}

// Gravity keeps pressing the arm against its lower limit while the limits change under it. The
// base is frozen, so joint angle and arm rotation agree.
TEST_F(JointsTest, HingeLimitsHoldAgainstGravityAndCanChangeEachStep) {
    GameObject& base = box("base", {0, 0}, {0.2f, 0.2f});
    base.getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& arm = box("arm", {1, 0}, {2, 0.2f});
    arm.getComponent<Rigidbody2D>()->setMass(3);
    auto& hinge = base.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(arm.getComponent<Rigidbody2D>());
    hinge.setUseLimits(true);
    hinge.setLimits({-30, 45});
    steps(100);
    // The arm falls clockwise and stops at the lower limit.
    EXPECT_NEAR(hinge.jointAngle(), -30, 1.5f);
    EXPECT_NEAR(arm.transform().rotation(), -30, 1.5f);
    // The arm rests at -30, above the new range of -70 to -60, so it is free to fall until it
    // reaches -70.
    hinge.setLimits({-60, -70});  // swapped bounds are ordered; it falls on to the lower one
    steps(60);
    EXPECT_NEAR(hinge.jointAngle(), -70, 1.5f);
    // The arm is now 80 degrees below the new range, so the limit itself has to raise it against
    // gravity.
    hinge.setLimits({10, 20});  // lifts it above the horizontal
    steps(100);
    EXPECT_NEAR(hinge.jointAngle(), 10, 2.5f);  // Box2D lets a limit sag by its 2 degree slop
}

TEST_F(JointsTest, HingeMotorTurnsTheConnectedBody) {
    Physics2D::setGravity({0, 0});
    GameObject& base = box("base", {0, 0});
    base.getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& arm = box("arm", {1, 0}, {2, 0.2f});
    auto& hinge = base.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(arm.getComponent<Rigidbody2D>());
    hinge.setUseMotor(true);
    hinge.setMotor({-90, 1000});
    // 50 steps make one second, so a steady -90 degrees per second also ends near an angle of -90.
    steps(50);
    EXPECT_NEAR(hinge.jointSpeed(), -90, 1);
    EXPECT_NEAR(hinge.jointAngle(), -90, 3);
}

// Two driven wheels must carry the chassis to the right, and the car must keep rolling once the
// motors are off.
TEST_F(JointsTest, WheelMotorDrivesASmallCar) {
    ground({0, -0.5f}, {200, 1});
    GameObject& chassis = box("chassis", {0, 1.2f}, {3, 0.5f});
    chassis.getComponent<Rigidbody2D>()->setMass(5);
    std::vector<WheelJoint2D*> joints;
    for (float x : {-1.2f, 1.2f}) {
        GameObject& w = ball("wheel", {x, 0.5f}, 0.5f);
        w.getComponent<CircleCollider2D>()->setFriction(1);
        auto& j = chassis.addComponent<WheelJoint2D>();
        // Chassis height 1.2 minus 0.7 gives 0.5, so the joint sits at the centre of its wheel.
        j.setAnchor({x, -0.7f});
        j.setConnectedBody(w.getComponent<Rigidbody2D>());
        j.setUseMotor(true);
        // At a radius of 0.5 this speed would roll about 6.3 units per second. The check for more
        // than 3 units after two seconds leaves room for speeding up.
        j.setMotor({-720, 100000});  // clockwise: rolls right
        joints.push_back(&j);
    }
    steps(100);
    EXPECT_GT(chassis.transform().position().x, 3);
    EXPECT_LT(joints[0]->jointSpeed(), -600);
    EXPECT_GT(chassis.transform().position().y, 0.8f);  // still on its wheels
    for (auto* j : joints) j->setUseMotor(false);
    const float x = chassis.transform().position().x;
    steps(10);
    EXPECT_GT(chassis.transform().position().x, x);  // rolls on without the motor
}

// Hangs two boxes from equal rods with equal break forces, so that weight alone decides which
// joint gives way.
TEST_F(JointsTest, BreakForceBreaksTheJointAndTellsItsObject) {
    GameObject& heavy = box("heavy", {0, 0});
    heavy.getComponent<Rigidbody2D>()->setMass(2);  // weighs 19.6 N
    auto& rec = heavy.addComponent<Recorder>();
    auto& weak = heavy.addComponent<DistanceJoint2D>();
    weak.setAnchor({0, 0.5f});  // on a 1 m rod to the world point above it
    weak.setConnectedAnchor({0, 1.5f});
    weak.setBreakForce(15);
    GameObject& light = box("light", {5, 0});
    auto& strong = light.addComponent<DistanceJoint2D>();
    strong.setAnchor({0, 0.5f});
    strong.setConnectedAnchor({5, 1.5f});
    strong.setBreakForce(15);  // 9.8 N: holds
    steps(3);
    EXPECT_TRUE(weak.broken());
    EXPECT_FALSE(weak.exists());
    EXPECT_EQ(rec.count("joint break"), 1);
    // The broken joint removes itself, so the reference to it is not used after this point.
    EXPECT_TRUE(weak.isDestroyPending());
    EXPECT_FALSE(strong.broken());
    EXPECT_NEAR(strong.reactionForce().length(), 9.81f, 0.3f);
    // Without its rod the heavy box falls freely, while the light one must still hang where it
    // started.
    steps(20);
    EXPECT_LT(heavy.transform().position().y, -0.5f);
    EXPECT_NEAR(light.transform().position().y, 0, 0.05f);
}

// A kinematic hand holds the box until the joint is disabled. Enabling it again with another body
// must hold the box where it has fallen to, not pull it back to its first pose.
TEST_F(JointsTest, JointFollowsItsEnabledFlagAndConnectedBody) {
    GameObject& hand = box("hand", {0, 2});
    hand.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    GameObject& other = box("other", {4, 2});
    other.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    GameObject& held = box("held", {0, 1});
    auto& grip = held.addComponent<FixedJoint2D>();
    grip.setConnectedBody(hand.getComponent<Rigidbody2D>());
    steps(20);
    EXPECT_NEAR(held.transform().position().y, 1, 0.05f);
    grip.setEnabled(false);
    steps(40);
    EXPECT_LT(held.transform().position().y, -1);
    // Re-made with the new body: it keeps the pose it has now relative to it.
    grip.setConnectedBody(other.getComponent<Rigidbody2D>());
    grip.setEnabled(true);
    const float y = held.transform().position().y;
    steps(20);
    EXPECT_NEAR(held.transform().position().y, y, 0.1f);
    EXPECT_TRUE(grip.exists());
}

// Three joints are tested in one scene, placed apart from each other: a rope and a spring on the
// same frozen box, and a slider on a fixed line.
TEST_F(JointsTest, DistanceSpringAndSlider) {
    GameObject& a = box("a", {0, 5});
    a.getComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& rope = box("rope", {3, 5}, {0.2f, 0.2f});
    rope.getComponent<Rigidbody2D>()->setDrag(3);  // settles hanging below
    auto& dj = rope.addComponent<DistanceJoint2D>();
    dj.setConnectedBody(a.getComponent<Rigidbody2D>());
    // Limits the length but allows less, like a rope. The limit is the distance of 3 at which the
    // box was created.
    dj.setMaxDistanceOnly(true);
    GameObject& spring = box("spring", {-2, 5}, {0.2f, 0.2f});
    auto& sj = spring.addComponent<SpringJoint2D>();
    // The box starts 2 units away, which becomes the spring's rest length.
    sj.setConnectedBody(a.getComponent<Rigidbody2D>());
    sj.setFrequency(3);
    sj.setDampingRatio(1);
    GameObject& slider = box("slider", {0, 8}, {0.2f, 0.2f});
    auto& sl = slider.addComponent<SliderJoint2D>();  // on a world line
    // The axis is (-0.7071, 0.7071). One unit along its opposite leads from (0, 8) to (0.7071,
    // 7.2929), where the upper limit stops the fall.
    sl.setAngle(135);  // the world is the connected side: this body slides down-right along -axis
    sl.setUseLimits(true);
    sl.setLimits({0, 1});
    steps(150);
    // The configured length must not change; the check after it measures the real distance between
    // the bodies.
    EXPECT_NEAR(dj.distance(), 3, 1e-4f);
    EXPECT_NEAR(Vec2::distance(rope.transform().position().xy(), {0, 5}), 3, 0.05f);  // swung down on the rope
    EXPECT_LT(rope.transform().position().y, 3);
    // A stiff spring: it swings on about its rest length, stretched a little by weight and swing.
    const float stretch = Vec2::distance(spring.transform().position().xy(), {0, 5}) - 2;
    EXPECT_GT(stretch, 0.005f);
    EXPECT_LT(stretch, 0.15f);
    EXPECT_LT(spring.transform().position().y, 4.5f);
    EXPECT_NEAR(sl.jointTranslation(), 1, 0.02f);
    EXPECT_NEAR(slider.transform().position().x, 0.7071f, 0.02f);
    EXPECT_NEAR(slider.transform().position().y, 8 - 0.7071f, 0.02f);
}

}  // namespace
}  // namespace physics_test
