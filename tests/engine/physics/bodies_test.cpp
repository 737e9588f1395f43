/*
 * These tests check how a single rigid body reacts to constraints, queued moves, forces, teleports
 * and per-body settings. A case builds objects through the fixture's helpers, changes a
 * Rigidbody2D, calls steps() to run the simulation, then compares the body and its transform with
 * values worked out by hand. Expected numbers rest on a 0.02 s step and, where gravity is left on,
 * on 9.81 units/s² downwards. Physics2D gravity and settings are reached statically, so a case
 * that needs no gravity switches it off before it steps.
 */
#include "engine/physics/hinge_joint2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using BodiesTest = PhysicsTest;

// A chain of three links hanging from the body under test.
std::vector<GameObject*> hangChain(PhysicsTest& t, Scene& s, GameObject& anchor) {
    // Ordered from the anchor downwards, so front() is the link hinged to the anchor and back() is
    // the free end. The pointers do not own the links; the scene created them.
    std::vector<GameObject*> links;
    GameObject* prev = &anchor;
    for (int i = 0; i < 3; ++i) {
        GameObject& link = s.createObject("link" + std::to_string(i));
        // The first link starts half a unit under the anchor's centre, the lower edge of a unit
        // box. Later ones start a full unit under the previous centre. For an anchor at y = 5 the
        // tops are 4.5, 3 and 1.5, and the centres 4, 2.5 and 1.
        const Vec2 top = prev->transform().position().xy() - Vec2{0, i == 0 ? 0.5f : 1.0f};
        link.transform().setPosition(Vec3{top - Vec2{0, 0.5f}});
        link.addComponent<Rigidbody2D>().setMass(3);
        link.addComponent<BoxCollider2D>().setSize({0.2f, 1});
        auto& hinge = link.addComponent<HingeJoint2D>();
        // The link's own top end, so it swings from there rather than about its centre.
        hinge.setAnchor({0, 0.5f});
        hinge.setConnectedBody(prev->getComponent<Rigidbody2D>());
        links.push_back(&link);
        prev = &link;
    }
    (void)t;
    return links;
}

// Loads a fully frozen body in two ways at once, by the pull of a swinging chain and by the blow
// of a heavy ball, and demands that its pose and velocity stay exactly as they were.
TEST_F(BodiesTest, FullyFrozenBodyHoldsAHangingRagdollAndIgnoresPushes) {
    GameObject& holder = box("holder", {0, 5});
    auto& rb = *holder.getComponent<Rigidbody2D>();
    rb.setConstraints(RigidbodyConstraints2D::FreezeAll);
    auto links = hangChain(*this, scene(), holder);
    // Swing the chain hard sideways: a merely heavy body would be dragged along.
    links.back()->getComponent<Rigidbody2D>()->setVelocity({30, 0});
    // Falls about 1.1 units before it meets the holder's top at y = 5.5. It lands 0.3 off centre,
    // so the blow would turn the holder as well as push it down.
    GameObject& rock = ball("rock", {0.3f, 7}, 0.4f);
    rock.getComponent<Rigidbody2D>()->setMass(50);
    steps(200);
    EXPECT_EQ(rb.position(), (Vec2{0, 5}));
    EXPECT_FLOAT_EQ(rb.rotation(), 0);
    EXPECT_EQ(rb.velocity(), Vec2{});
    EXPECT_EQ(holder.transform().position().xy(), (Vec2{0, 5}));
    // The chain still hangs from it (joint gap small) and ended below it.
    const Vec2 top = links[0]->transform().transformPoint({0, 0.5f});
    EXPECT_LT((top - Vec2{0, 4.5f}).length(), 0.05f);
    // 4.0 is the height at which the first link's centre started, so the last link has to be lower
    // than that wherever its swing has got to.
    EXPECT_LT(links.back()->transform().position().y, 4.0f);
}

// Pushes and twists one box per row of a table, and checks that a frozen axis stays put while the
// remaining ones still respond.
TEST_F(BodiesTest, ConstraintAxesFreezeIndependently) {
    struct Case {
        // An int rather than an enum value, because rows combine flags with |.
        int constraints;
        bool xFree, yFree, rotFree;
    };
    const Case cases[] = {
        {RigidbodyConstraints2D::None, true, true, true},
        {RigidbodyConstraints2D::FreezePositionX, false, true, true},
        {RigidbodyConstraints2D::FreezePositionY, true, false, true},
        {RigidbodyConstraints2D::FreezeRotation, true, true, false},
        {RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation, false, true, false},
        {RigidbodyConstraints2D::FreezePosition, false, false, true},
    };
    // Without gravity, motion along y comes from the applied force alone, so both axes can share
    // one threshold.
    Physics2D::setGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        // Boxes of earlier rows stay in the scene. Using the flag value for the position starts
        // them at least 10 units apart, and it keeps the names distinct too.
        GameObject& o = box("b" + std::to_string(c.constraints), {c.constraints * 10.0f, 0});
        auto& rb = *o.getComponent<Rigidbody2D>();
        rb.setConstraints(c.constraints);
        const Vec2 start = rb.position();
        // A force lasts for one step and has to be applied again each time. On a 1 kg box, 20 N
        // over 30 steps gives 20 * 0.02² * (1 + 2 + ... + 30), about 3.7 units per free axis, far
        // above the 0.5 threshold.
        for (int i = 0; i < 30; ++i) {
            rb.addForce({20, 20});
            rb.addTorque(5);
            steps(1);
        }
        const Vec2 moved = rb.position() - start;
        // Comparing the two booleans tests both directions: a free axis must move and a frozen one
        // must not. The checks further down then catch a slow drift that would stay under 0.5.
        EXPECT_EQ(std::abs(moved.x) > 0.5f, c.xFree);
        EXPECT_EQ(std::abs(moved.y) > 0.5f, c.yFree);
        EXPECT_EQ(std::abs(rb.rotation()) > 5, c.rotFree);
        if (!c.xFree) {
            EXPECT_NEAR(moved.x, 0, 0.01f);
        }
        if (!c.yFree) {
            EXPECT_NEAR(moved.y, 0, 0.01f);
        }
    }
}

// The velocity given before the freeze must be lost, not stored. After release x stays at 0
// instead of returning to 3, and y holds just one step of gravity, about -0.2.
TEST_F(BodiesTest, UnfreezingReleasesTheBodyAtRest) {
    GameObject& o = box("b", {0, 5});
    auto& rb = *o.getComponent<Rigidbody2D>();
    rb.setVelocity({3, 3});
    rb.setConstraints(RigidbodyConstraints2D::FreezeAll);
    steps(10);
    EXPECT_EQ(rb.position(), (Vec2{0, 5}));
    rb.setConstraints(RigidbodyConstraints2D::None);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-5f);
    EXPECT_LT(rb.velocity().y, 0);  // falls again
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
}

// A queued move is carried out by the next step, and the velocity the body had before it is put
// back afterwards. Covered for a kinematic and a dynamic body, and for rotation.
TEST_F(BodiesTest, MovePositionReachesTheTargetInOneStepAndRestoresVelocity) {
    GameObject& hand = box("hand", {0, 0});
    auto& kin = *hand.getComponent<Rigidbody2D>();
    kin.setBodyType(RigidbodyType2D::Kinematic);
    GameObject& torso = box("torso", {5, 5});
    auto& dyn = *torso.getComponent<Rigidbody2D>();
    // With drag and gravity acting, an ordinary step would change this velocity. Finding it equal
    // to the earlier reading after the move shows that the moving step left no trace in it.
    dyn.setDrag(0.5f);
    dyn.setVelocity({1, 0});
    steps(1);
    const Vec2 before = dyn.velocity();

    kin.movePosition({0.4f, -0.2f});
    dyn.movePosition(dyn.position() + Vec2{0, 0.1f});
    // Still the old position plus the offset, since the call above has only queued the move.
    const Vec2 dynTarget = dyn.position() + Vec2{0, 0.1f};
    EXPECT_EQ(kin.position(), Vec2{});  // nothing happens before the step
    steps(1);
    EXPECT_NEAR(kin.position().x, 0.4f, 1e-5f);
    EXPECT_NEAR(kin.position().y, -0.2f, 1e-5f);
    EXPECT_EQ(kin.velocity(), Vec2{});
    EXPECT_NEAR(dyn.position().x, dynTarget.x, 1e-4f);
    EXPECT_NEAR(dyn.position().y, dynTarget.y, 1e-4f);
    EXPECT_NEAR(dyn.velocity().x, before.x, 1e-5f);
    EXPECT_NEAR(dyn.velocity().y, before.y, 1e-5f);
    EXPECT_NEAR(hand.transform().position().x, 0.4f, 1e-5f);

    // Only the last move of a step counts; rotations likewise, in degrees.
    kin.movePosition({9, 9});
    kin.movePosition({1, 1});
    dyn.moveRotation(30);
    steps(1);
    EXPECT_NEAR(kin.position().x, 1, 1e-5f);
    EXPECT_NEAR(dyn.rotation(), 30, 1e-3f);
    EXPECT_NEAR(torso.transform().rotation(), 30, 1e-3f);
}

// Repeated kinematic moves must pull on a joint like real motion, so that the hinged body comes
// along.
TEST_F(BodiesTest, KinematicHandDragsAJointedBodyAlong) {
    GameObject& hand = box("hand", {0, 2});
    auto& kin = *hand.getComponent<Rigidbody2D>();
    kin.setBodyType(RigidbodyType2D::Kinematic);
    GameObject& weapon = box("weapon", {0, 1}, {0.2f, 2});
    auto& hinge = weapon.addComponent<HingeJoint2D>();
    // The top of the two-unit-high weapon: centre y = 1 plus 1 gives world (0, 2), the centre of
    // the hand.
    hinge.setAnchor({0, 1});
    hinge.setConnectedBody(&kin);
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the position reached by the last step, so the moves add up: 50
        // steps * 5 units/s * 0.02 s = 5 units.
        kin.movePosition(kin.position() + Vec2{5, 0} * Time::fixedDeltaTime());
        steps(1);
    }
    EXPECT_NEAR(kin.position().x, 5, 1e-3f);
    // Looser than the check on the hand, because the weapon hangs freely and may trail behind it.
    EXPECT_GT(weapon.transform().position().x, 4);
}

// Separates impulses, which change velocity during the call, from forces, which wait for the step.
// Velocity is reset between parts so that each expected value stands alone.
TEST_F(BodiesTest, ForcesImpulsesAndFrames) {
    Physics2D::setGravity({0, 0});
    GameObject& o = box("b", {0, 0});
    auto& rb = *o.getComponent<Rigidbody2D>();
    rb.setMass(2);
    rb.addForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);  // impulse acts at once
    rb.setVelocity({});
    rb.addForce({4, 0});
    EXPECT_EQ(rb.velocity(), Vec2{});  // a force acts over the step
    steps(1);
    // Force / mass * step time = 4 / 2 * 0.02 = 0.04 units/s.
    EXPECT_NEAR(rb.velocity().x, 4 / 2.0f * 0.02f, 1e-5f);
    rb.setVelocity({});

    // No step is run before the relative push, so the new rotation has to count at once. Local (0,
    // 1) turns into world (-1, 0), and dividing by the mass of 2 gives -0.5.
    rb.setRotation(90);
    rb.addRelativeForce({0, 1}, ForceMode2D::Impulse);  // the body's up is the world's left
    EXPECT_NEAR(rb.velocity().x, -0.5f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-5f);
    rb.setVelocity({});

    // Off-centre push spins the body.
    rb.addForceAtPosition({0, 1}, rb.position() + Vec2{1, 0}, ForceMode2D::Impulse);
    EXPECT_GT(rb.angularVelocity(), 0);
    rb.setAngularVelocity(0);
    rb.addTorque(1, ForceMode2D::Impulse);
    // Impulse / inertia is in radians per second, while the body reports degrees.
    EXPECT_NEAR(rb.angularVelocity(), 1 / rb.inertia() * kRadToDeg, 1e-2f);
}

// A pose written to the transform reaches the body by the next step, which then simulates on from
// there.
TEST_F(BodiesTest, WritingTheTransformTeleportsTheBody) {
    GameObject& o = box("b", {0, 0});
    auto& rb = *o.getComponent<Rigidbody2D>();
    rb.setVelocity({0, 2});
    o.transform().setPosition(Vec3{10, 20});
    o.transform().setRotation(45);
    steps(1);
    EXPECT_NEAR(rb.position().x, 10, 1e-4f);
    // Gravity changes the velocity before the position is advanced: 2 - 0.196 = 1.804 units/s,
    // times 0.02 s, puts the body at about 20.036.
    EXPECT_NEAR(rb.position().y, 20 + (2 - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb.rotation(), 45, 1e-3f);
    EXPECT_GT(rb.velocity().y, 1.5f);  // velocity survives a teleport
}

TEST_F(BodiesTest, ChildBodiesFollowTheirOwnPhysicsUnderAMovingParent) {
    GameObject& root = box("root", {0, 10});
    GameObject& child = scene().createObject("child", &root);
    child.transform().setLocalPosition({2, 0, 0});
    child.addComponent<Rigidbody2D>();
    child.addComponent<CircleCollider2D>();
    root.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    root.getComponent<Rigidbody2D>()->setVelocity({1, 0});
    steps(10);
    // The child fell on its own while its parent slid sideways.
    EXPECT_NEAR(child.transform().position().x, 2, 1e-3f);
    EXPECT_LT(child.transform().position().y, 9.9f);
    EXPECT_NEAR(root.transform().position().x, 0.2f, 1e-3f);
}

// Changes the cap between steps on one body and checks that the next step obeys it. The distance
// moved is the smaller of the cap and 3 units.
TEST_F(BodiesTest, TranslationCapIsTheSettingPerStep) {
    Physics2D::setGravity({0, 0});
    GameObject& o = ball("fast", {0, 0}, 0.1f);
    auto& rb = *o.getComponent<Rigidbody2D>();
    struct Row {
        float cap, moved;  // 150 u/s at 0.02 s steps is 3 units a step
    } rows[] = {{2, 2}, {0.5f, 0.5f}, {100, 3}};
    for (const Row& r : rows) {
        Physics2D::settings().maxTranslationSpeed = r.cap;
        rb.setPosition({0, 0});
        rb.setVelocity({150, 0});
        steps(1);
        EXPECT_NEAR(rb.position().x, r.moved, 1e-4f) << r.cap;
    }
}

// Takes one body through its mass, inertia, gravity scale and simulated settings in turn; later
// parts build on the state left by earlier ones.
TEST_F(BodiesTest, MassDampingAndSimulatedFlag) {
    GameObject& o = box("b", {0, 0}, {2, 1});
    auto& rb = *o.getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb.mass(), 1);
    rb.setUseAutoMass(true);
    EXPECT_NEAR(rb.mass(), 2, 1e-4f);  // density 1 x area 2
    // An explicit mass takes over even though automatic mass was switched on just before.
    rb.setMass(5);
    EXPECT_FLOAT_EQ(rb.mass(), 5);
    rb.setInertia(0.34f);
    EXPECT_NEAR(rb.inertia(), 0.34f, 1e-5f);
    rb.setGravityScale(0);
    steps(5);
    EXPECT_EQ(rb.position(), Vec2{});
    // Gravity is restored first, so that the simulated flag alone can be what holds the body in
    // the next five steps.
    rb.setGravityScale(1);
    rb.setSimulated(false);
    steps(5);
    EXPECT_EQ(rb.position(), Vec2{});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // a body out of the simulation has no shapes in queries
    rb.setSimulated(true);
    steps(5);
    EXPECT_LT(rb.position().y, 0);
}

}  // namespace
}  // namespace physics_test
