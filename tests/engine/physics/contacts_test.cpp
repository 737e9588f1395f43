/*
 * These tests check what happens when shapes meet: which callbacks arrive, in what order and with
 * what data, and how layers, scale, triggers and effectors change the outcome. A Recorder
 * component on an object logs the callbacks it receives, and the tests read that log after
 * stepping the simulation. Several cases then alter the scene while contacts exist, by
 * teleporting, rescaling, changing layers or destroying objects inside a callback, and check that
 * the reports stay consistent. The last case runs a pile twice in separate engines and compares
 * the results.
 */
#include "engine/physics/area_effector2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using ContactsTest = PhysicsTest;

// Follows one landing from both sides. The ground and the ball each carry a recorder, and the two
// must see the same event with normal and relative velocity mirrored.
TEST_F(ContactsTest, EnterStayExitInOrderWithPointsNormalAndRelativeVelocity) {
    GameObject& g = ground();
    auto& groundRec = g.addComponent<Recorder>();
    GameObject& b = ball("ball", {0, 3});
    auto& rec = b.addComponent<Recorder>();
    steps(60);
    ASSERT_GE(rec.log.size(), 2u);
    const auto& enter = rec.log.front();
    EXPECT_EQ(enter.what, "enter");
    EXPECT_EQ(enter.other, "Ground");
    EXPECT_EQ(enter.contacts, 1);
    // Receiver's velocity minus the other's: the ball came down at about sqrt(2 g h).
    EXPECT_NEAR(enter.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.4f);
    EXPECT_NEAR(enter.normal.y, 1, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(enter.point.y, 0, 0.02f);
    EXPECT_EQ(rec.log[1].what, "stay");
    // The first stay belongs to a later step than the enter, never to the same one.
    EXPECT_GT(rec.log[1].step, enter.step);
    ASSERT_FALSE(groundRec.log.empty());
    EXPECT_EQ(groundRec.log.front().what, "enter");
    EXPECT_NEAR(groundRec.log.front().relativeVelocity.y, -enter.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(groundRec.log.front().normal.y, -1, 1e-4f);

    b.transform().setPosition(Vec3{0, 10});  // teleport away
    steps(2);
    // The expected list holds a single stay, however many steps the ball rested.
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(rec.count("enter"), 1);
    EXPECT_EQ(rec.count("exit"), 1);
    EXPECT_EQ(groundRec.count("exit"), 1);
}

// The foot has a collider but no body of its own, so it becomes part of the root's body. One
// landing must then give each of the two objects exactly one enter.
TEST_F(ContactsTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
    ground();
    GameObject& root = scene().createObject("fighter");
    root.transform().setPosition(Vec3{0, 2});
    root.addComponent<Rigidbody2D>();
    auto& rootRec = root.addComponent<Recorder>();
    GameObject& foot = scene().createObject("foot", &root);
    foot.transform().setLocalPosition({0, -1, 0});
    foot.addComponent<BoxCollider2D>().setSize({0.5f, 0.2f});
    auto& footRec = foot.addComponent<Recorder>();
    steps(60);
    EXPECT_EQ(footRec.count("enter"), 1);
    EXPECT_EQ(rootRec.count("enter"), 1);
    // The foot's centre is 1 below the root and its half height is 0.1, so the root comes to rest
    // at 1.1.
    EXPECT_NEAR(root.transform().position().y, 1.1f, 0.03f);  // rests on the child's shape
}

// There is no ground here. The ball falls through the zone and out below, which also shows that a
// trigger without a rigid body still reports.
TEST_F(ContactsTest, TriggersReportBothSidesAndDoNotPush) {
    GameObject& zone = scene().createObject("zone");
    zone.addComponent<BoxCollider2D>().setIsTrigger(true);
    zone.getComponent<BoxCollider2D>()->setSize({4, 1});
    auto& zoneRec = zone.addComponent<Recorder>();
    GameObject& b = ball("ball", {0, 2}, 0.2f);
    auto& rec = b.addComponent<Recorder>();
    steps(60);
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"trigger enter", "trigger stay", "trigger exit"}));
    EXPECT_EQ(zoneRec.log.front().other, "ball");
    EXPECT_LT(b.transform().position().y, -1);
}

// Layer 8 meets the ground's layer 10 while layer 9 ignores it. The case then changes an object's
// layer, and later the matrix itself, while boxes are touching the ground.
TEST_F(ContactsTest, CollisionMatrixAndRuntimeLayerChangesActAtOnce) {
    ground({0, -0.5f}, {40, 1}, 10);
    GameObject& a = box("a", {0, 0.5f}, {1, 1}, 8);
    GameObject& b = box("b", {3, 0.5f}, {1, 1}, 9);
    auto& recA = a.addComponent<Recorder>();
    Physics2D::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, since ignoring a pair must hold in both orders.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
    steps(30);
    EXPECT_NEAR(a.transform().position().y, 0.5f, 0.02f);  // rests
    EXPECT_LT(b.transform().position().y, -0.5f);         // falls through
    // Moving the resting box onto the ignored layer drops it the next step, with an exit.
    a.setLayer(9);
    steps(1);
    EXPECT_EQ(recA.count("exit"), 1);
    steps(20);
    EXPECT_LT(a.transform().position().y, 0);
    // Switching the pair back on catches a box still overlapping the ground.
    GameObject& c = box("c", {6, 0.5f}, {1, 1}, 8);
    steps(5);
    // One step with the pair ignored gives the box about -0.2 units/s and sinks it by only some
    // 0.004 units, so it still overlaps the ground when the pair is switched back on.
    Physics2D::IgnoreLayerCollision(8, 10);
    steps(1);
    EXPECT_LT(c.getComponent<Rigidbody2D>()->velocity().y, -0.1f);
    Physics2D::IgnoreLayerCollision(8, 10, false);
    steps(30);
    // Had it not been caught, 31 steps of free fall would have brought it to about -6 units/s.
    EXPECT_GT(c.getComponent<Rigidbody2D>()->velocity().y, -0.5f);  // pushed back out and resting
}

// Rescaling resting bodies has to resize their shapes, so that the ground pushes them up to the
// new half height or radius.
TEST_F(ContactsTest, ScaledBodyCollidesAtItsNewSize) {
    ground();
    GameObject& b = box("b", {0, 0.5f});
    GameObject& c = ball("c", {5, 0.5f});
    steps(20);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    // Added once the box has settled, so the enter of its first landing is not in this log.
    auto& rec = b.addComponent<Recorder>();
    b.transform().setLocalScale({2, 2, 1});
    c.transform().setLocalScale({3, 1, 1});  // circles grow with their larger axis
    steps(60);
    EXPECT_NEAR(b.transform().position().y, 1.0f, 0.03f);
    // Radius 0.5 times the larger scale of 3 is 1.5, even though the y scale stayed at 1.
    EXPECT_NEAR(c.transform().position().y, 1.5f, 0.03f);
    // Inside the 2 x 2 box centred on (0, 1), but outside the unit box it was before.
    EXPECT_TRUE(b.getComponent<Collider2D>()->overlapPoint({0.9f, 1.9f}));
    // The ground contact carried over the rebuild: no exit and no second enter.
    EXPECT_EQ(rec.count("exit"), 0);
    EXPECT_EQ(rec.count("enter"), 0);
    EXPECT_GT(rec.count("stay"), 20);  // until both fall asleep
}

// Point queries must match the current transform without a step having been run.
TEST_F(ContactsTest, CapsuleAndChildColliderShapesFollowTheirTransforms) {
    GameObject& cap = scene().createObject("cap");
    cap.transform().setPosition(Vec3{0, 0});
    cap.transform().setRotation(90);
    auto& cc = cap.addComponent<CapsuleCollider2D>();
    // This gives a radius of 0.5 with the end centres 1.5 from the middle, which lie along x after
    // the quarter turn.
    cc.setSize({1, 4});
    EXPECT_TRUE(cc.overlapPoint({-1.9f, 0}));  // vertical capsule turned on its side
    // An unturned capsule would reach up to y = 2 and contain this point.
    EXPECT_FALSE(cc.overlapPoint({0, 1.2f}));
    EXPECT_TRUE(cc.overlapPoint({1.8f, 0.2f}));
    // Within the bounding box of 2 by 0.5, yet about 0.64 from the end centre at (1.5, 0), which
    // is more than the radius.
    EXPECT_FALSE(cc.overlapPoint({1.95f, 0.45f}));  // outside the round end
}

// Tests a radial and a directional effector with one ball on the masked layer and one off it, both
// inside the zone. Gravity is off, so a change in velocity can only come from the effector.
TEST_F(ContactsTest, EffectorPushesOnlyTheLayersOfItsMask) {
    Physics2D::setGravity({0, 0});
    GameObject& field = scene().createObject("field");
    auto& zone = field.addComponent<CircleCollider2D>();
    zone.setRadius(3);
    zone.setIsTrigger(true);
    zone.setUsedByEffector(true);
    auto& push = field.addComponent<PointEffector2D>();
    push.forceMagnitude = 20;
    push.setColliderMask(LayerMask::layer(8));
    GameObject& blue = ball("blue", {1, 0}, 0.2f, 8);
    GameObject& red = ball("red", {-1, 0}, 0.2f, 11);
    steps(20);
    EXPECT_GT(blue.transform().position().x, 1.3f);        // pushed outwards
    EXPECT_NEAR(red.transform().position().x, -1, 1e-5f);  // untouched

    GameObject& wind = scene().createObject("wind");
    // Far enough from the first field, whose radius is 3, that the two effectors do not act on the
    // same balls.
    wind.transform().setPosition(Vec3{20, 0});
    auto& area = wind.addComponent<BoxCollider2D>();
    area.setSize({4, 4});
    area.setIsTrigger(true);
    area.setUsedByEffector(true);
    auto& up = wind.addComponent<AreaEffector2D>();
    // Degrees counter-clockwise from +x, so 90 pushes straight up.
    up.forceAngle = 90;
    up.forceMagnitude = 10;
    up.setColliderMask(LayerMask::layer(11));
    GameObject& red2 = ball("red2", {20, 0}, 0.2f, 11);
    GameObject& blue2 = ball("blue2", {21, 0}, 0.2f, 8);
    steps(10);
    EXPECT_GT(red2.getComponent<Rigidbody2D>()->velocity().y, 0.5f);
    EXPECT_NEAR(red2.getComponent<Rigidbody2D>()->velocity().x, 0, 1e-4f);
    EXPECT_EQ(blue2.getComponent<Rigidbody2D>()->velocity(), Vec2{});
    // Switching the effector off stops the push.
    up.setEnabled(false);
    // With neither gravity nor effector the speed has to stay as it was, so it serves as the
    // reference for the next five steps.
    const Vec2 v = red2.getComponent<Rigidbody2D>()->velocity();
    steps(5);
    EXPECT_NEAR(red2.getComponent<Rigidbody2D>()->velocity().y, v.y, 1e-4f);
}

// Callbacks here change the scene in the middle of contact handling: they move the touched ground,
// teleport an unrelated body, and switch off and destroy their own object.
TEST_F(ContactsTest, CallbacksMayDestroyDeactivateAndMoveObjects) {
    GameObject& g = ground();
    auto& groundRec = g.addComponent<Recorder>();
    GameObject& mover = box("mover", {10, 0.5f});
    for (int i = 0; i < 4; ++i) {
        // Spaced 1.2 apart with a diameter of 0.9, the balls do not touch one another, and the
        // rising start heights make them land at different times.
        GameObject& b = ball("b" + std::to_string(i), {i * 1.2f, 1 + i * 0.5f}, 0.45f);
        auto& r = b.addComponent<Recorder>();
        r.onEnter = [&b, &mover](const Collision2D& c) {
            c.gameObject->transform().translate({0, 0.001f, 0});  // moves the ground
            mover.transform().setPosition(Vec3{-10, 3});
            // Switching the ball off before destroying it is what should produce the exit that the
            // ground's log is checked for.
            b.setActive(false);
            b.scene().destroy(b);
        };
    }
    // Runs whole engine frames rather than bare physics steps; afterwards no ball may be left in
    // the scene.
    for (int i = 0; i < 60; ++i) eng.headlessFrame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene().findAll("b" + std::to_string(i), true).size(), 0u);
    // Each ball entered once and, switched off in its callback, left again: the ground saw both.
    int ballEnters = 0, ballExits = 0;
    for (auto& e : groundRec.log) {
        // Skips entries about the mover, which also rests on the ground; the balls' names are the
        // ones that start with b.
        if (e.other[0] != 'b') continue;
        ballEnters += e.what == "enter";
        ballExits += e.what == "exit";
    }
    EXPECT_EQ(ballEnters, 4);
    EXPECT_EQ(ballExits, 4);
    EXPECT_NEAR(mover.transform().position().x, -10, 1e-4f);
}

// Two runs from the same setup must end in equal positions, compared without a tolerance.
TEST_F(ContactsTest, RunsAreDeterministic) {
    auto run = [](std::vector<Vec2>& out) {
        // Each run builds its own engine and world instead of using the fixture's, so no body or
        // contact from the first can reach the second.
        Engine e;
        PhysicsWorld w(e);
        GameObject& g = e.scene().createObject("g");
        g.transform().setPosition(Vec3{0, -0.5f});
        g.addComponent<BoxCollider2D>().setSize({20, 1});
        std::vector<GameObject*> objs;
        for (int i = 0; i < 12; ++i) {
            GameObject& o = e.scene().createObject("o");
            // Four columns 0.7 apart, each object 0.6 higher than the one before. With the varied
            // rotations and mixed shapes this collapses into a pile with many contacts, where a
            // change in solving order would show.
            o.transform().setPosition(Vec3{(i % 4) * 0.7f - 1, 1 + i * 0.6f});
            o.transform().setRotation(i * 17.0f);
            o.addComponent<Rigidbody2D>();
            if (i % 2) o.addComponent<CircleCollider2D>().setRadius(0.3f);
            else o.addComponent<BoxCollider2D>().setSize({0.6f, 0.4f});
            objs.push_back(&o);
        }
        for (int i = 0; i < 120; ++i) e.fixedStep();
        for (auto* o : objs) out.push_back(o->transform().position().xy());
    };
    std::vector<Vec2> a, b;
    run(a);
    run(b);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace physics_test
