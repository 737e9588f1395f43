/*
 * Checks rays, lines, point and circle overlaps and layer masks against one small fixed scene. The
 * fixture sets two walls and a trigger along the x axis, so a ray going right from the origin
 * meets the trigger, then near, then far. The tests query straight after creating objects, without
 * stepping the engine, and compare object addresses to see which collider answered.
 */
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Walls are 1 wide and 4 high, so near covers x 2.5 to 3.5 and far 5.5 to 6.5, both from y -2
    // to 2. The trigger covers x 1.2 to 1.8 and is given no layer, so masks of 8 and 10 leave it
    // out.
    QueriesTest() {
        near_ = &wall("near", {3, 0}, 8);
        far_ = &wall("far", {6, 0}, 10);
        GameObject& t = scene().createObject("trigger");
        t.transform().setPosition(Vec3{1.5f, 0});
        auto& c = t.addComponent<CircleCollider2D>();
        c.setRadius(0.3f);
        c.setIsTrigger(true);
        trigger_ = &t;
    }
    GameObject& wall(const std::string& name, Vec2 pos, int layer) {
        GameObject& w = scene().createObject(name);
        w.setLayer(layer);
        w.transform().setPosition(Vec3{pos});
        w.addComponent<BoxCollider2D>().setSize({1, 4});
        return w;
    }
    GameObject* near_;
    GameObject* far_;
    GameObject* trigger_;
};

TEST_F(QueriesTest, RaycastFindsTheNearestHitOfTheMask) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::layer(8) | LayerMask::layer(10));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), near_);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The direction need not have length 1, and the mask lets the ray pass through near.
    hit = Physics2D::Raycast({0, 0}, {2, 0}, 100, LayerMask::layer(10));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), far_);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, LayerMask::layer(8)));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(QueriesTest, TriggersAndStartingInsideFollowTheSettings) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), trigger_);
    Physics2D::settings().queriesHitTriggers = false;
    EXPECT_EQ(&Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), near_);
    Physics2D::settings().queriesHitTriggers = true;

    hit = Physics2D::Raycast({3, 0}, {1, 0}, 10, LayerMask::layer(8) | LayerMask::layer(10));
    ASSERT_TRUE(hit);  // starts inside "near"
    EXPECT_EQ(&hit.collider->gameObject(), near_);
    EXPECT_EQ(hit.distance, 0);
    // The origin x = 3 lies inside near, which is now passed over in favour of far. The fixture's
    // destructor restores the setting.
    Physics2D::settings().queriesStartInColliders = false;
    hit = Physics2D::Raycast({3, 0}, {1, 0}, 10, LayerMask::layer(8) | LayerMask::layer(10));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), far_);
}

TEST_F(QueriesTest, LinecastAndRaycastAll) {
    EXPECT_TRUE(Physics2D::Linecast({0, 0}, {2.6f, 0}, LayerMask::layer(8)));
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {2.4f, 0}, LayerMask::layer(8)));
    EXPECT_FALSE(Physics2D::Linecast({0, 3}, {10, 3}));  // passes above both walls
    // Hits come by distance, not by creation: the trigger was created last but is listed first.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0].collider->gameObject(), trigger_);
    EXPECT_EQ(&all[1].collider->gameObject(), near_);
    EXPECT_EQ(&all[2].collider->gameObject(), far_);
    EXPECT_LT(all[1].distance, all[2].distance);
}

TEST_F(QueriesTest, OverlapPointAndCircle) {
    EXPECT_EQ(&Physics2D::OverlapPoint({3, 1.9f})->gameObject(), near_);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 2.1f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, LayerMask::layer(10)), nullptr);
    // Two colliders at one point, listed in creation order.
    GameObject& extra = scene().createObject("extra");
    extra.transform().setPosition(Vec3{3, 0});
    // Moved by x = 3, the notch runs from (4, 1) down to (3.5, 0.2) and up to (3, 1). At x = 3.2
    // its edge is at y = 0.68, so y = 0.5 is inside; at x = 3.75 it is at 0.6, so y = 0.8 is
    // outside.
    extra.addComponent<PolygonCollider2D>().setPoints({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.2f}, {0, 1}});  // concave
    auto all = Physics2D::OverlapPointAll({3.2f, 0.5f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->gameObject(), near_);
    EXPECT_EQ(&all[1]->gameObject(), &extra);
    EXPECT_EQ(Physics2D::OverlapPointAll({3.6f, 0.2f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({3.75f, 0.8f}), nullptr);  // in the notch of the concave outline

    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 0.4f), nullptr);
    // The outline ends at x = 4, closer to the centre than near's face at 3.5, yet near is
    // returned because it was created first.
    EXPECT_EQ(&Physics2D::OverlapCircle({4.5f, 0}, 1.1f)->gameObject(), near_);
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 1.1f).size(), 3u);  // both walls and the outline
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 2, LayerMask::layer(10)).size(), 1u);
}

TEST_F(QueriesTest, EdgesAndNamedLayers) {
    GameObject& e = scene().createObject("edge");
    e.addComponent<EdgeCollider2D>().setPoints({{-5, -3}, {0, -4}, {5, -3}});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, -4, 1e-4f);
    // Comes from below and may travel from y = -10 to -3, which takes in the vertex at y = -4.
    EXPECT_TRUE(Physics2D::Raycast({0, -10}, {0, 1}, 7));  // two-sided
    Physics2D::setLayerName(9, "VEHICLES");
    EXPECT_EQ(Physics2D::NameToLayer("VEHICLES"), 9);
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics2D::NameToLayer("nope"), -1);
    // Layer 9 gives 0x200 and layer 0 gives 0x1.
    EXPECT_EQ(Physics2D::GetMask({"VEHICLES", "Default"}), 0x201u);
}

}  // namespace
}  // namespace physics_test
