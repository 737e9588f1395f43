/*
 * Checks the particle system, trail and line renderers and the geometry that a Sprite caches, by
 * numbers and without drawing a picture. Particles are stepped by hand with simulate, so their
 * ages are known exactly, while the trail gets its points from whole engine frames with a fixed
 * step. The sprite tests read the cache, which holds bounds, a convex flag and triangles for the
 * parts.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

TEST(ParticleSystem, BurstsLiveInAFixedPool) {
    Engine eng;
    Engine::resetTime();
    GameObject& o = eng.scene().createObject("Burst");
    o.transform().setPosition(Vec2{2, 3});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.maxParticles = 50;
    // Both ends of the range are equal, so every particle lives for the same 0.5 s and the whole
    // burst ends together.
    ps.startLifetime = {0.5f, 0.5f};
    ps.startSpeed = {0, 0};
    ps.gravity = 10;
    eng.headlessFrame();
    // The address is kept to show, after the pool has emptied and filled again, that the same
    // memory is in use.
    const auto* storage = ps.particles().data();
    ps.emit(80);
    EXPECT_EQ(ps.particleCount(), 50);  // the pool is full, the rest is dropped
    for (const auto& p : ps.particles()) EXPECT_EQ(p.position, (Vec2{2, 3}));
    ps.simulate(0.1f);
    // Speed is updated before position: 0.1 s at gravity 10 gives 1 unit per second, and that
    // moves the particle down by 0.1 in the same step. Moving first would leave it at 3.
    EXPECT_NEAR(ps.particles()[0].position.y, 3 - 10 * 0.1f * 0.1f, 1e-4f);  // gravity pulls down
    ps.simulate(0.45f);
    EXPECT_EQ(ps.particleCount(), 0);  // lifetimes over
    ps.emit(10);
    EXPECT_EQ(ps.particles().data(), storage);  // no reallocation in steady state
}

TEST(ParticleSystem, PlayEmitsBurstThenStreamForItsDuration) {
    Engine eng;
    GameObject& o = eng.scene().createObject("Stream");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.burstCount = 5;
    ps.rateOverTime = 100;
    ps.duration = 0.1f;
    // Lifetimes far beyond the simulated 0.45 s mean that no particle dies, so a count that stands
    // still shows that emission has stopped.
    ps.startLifetime = {10, 10};
    eng.headlessFrame();
    ps.play();
    EXPECT_EQ(ps.particleCount(), 5);
    // 0.05 s at 100 per second adds five to the burst of five. The next step passes the 0.1 s
    // duration and ends the playing.
    ps.simulate(0.05f);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.simulate(0.2f);
    EXPECT_FALSE(ps.isPlaying());
    const int after = ps.particleCount();
    ps.simulate(0.2f);
    EXPECT_EQ(ps.particleCount(), after);
    ps.clear();
    EXPECT_FALSE(ps.isAlive());
}

TEST(TrailRenderer, KeepsRecentPointsOnly) {
    Engine eng;
    Engine::resetTime();
    Time::setFixedDeltaTime(0.02f);
    GameObject& o = eng.scene().createObject("Comet");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.05f;
    trail.maxPoints = 4;
    for (int i = 0; i < 3; ++i) {
        o.transform().setPosition(Vec2{static_cast<float>(i), 0});
        eng.headlessFrame();
    }
    EXPECT_EQ(trail.pointCount(), 3);
    // Each frame moves the object by 1 unit, far over the minimum distance, so each adds a point.
    // The oldest give way once four are held, which leaves x 4 to 7 with the oldest at index 0.
    for (int i = 3; i < 8; ++i) {
        o.transform().setPosition(Vec2{static_cast<float>(i), 0});
        eng.headlessFrame();
    }
    // The ring holds four; 0.1 s at 0.02 s a frame keeps at most six anyway.
    EXPECT_EQ(trail.pointCount(), 4);
    EXPECT_EQ(trail.point(0), (Vec2{4, 0}));
    EXPECT_EQ(trail.point(3), (Vec2{7, 0}));
    for (int i = 0; i < 10; ++i) eng.headlessFrame();  // standing still: points age out
    EXPECT_LE(trail.pointCount(), 1);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(trail.pointCount(), 0);  // no streak from where it was before
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    Engine eng;
    GameObject& o = eng.scene().createObject("Rope");
    o.transform().setPosition(Vec2{1, 1});
    auto& line = o.addComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.setPositions({{0, 0}, {0, -2}});
    Vec2 lo, hi;
    ASSERT_TRUE(line.worldBounds(lo, hi));
    // The object stands at (1, 1), so the local y range -2..0 becomes -1..1 in the world. The
    // bounds then grow by the full start width on either side, not by half of it.
    EXPECT_NEAR(lo.y, -1 - line.startWidth, 1e-5f);
    EXPECT_NEAR(hi.y, 1 + line.startWidth, 1e-5f);
    line.setPosition(5, Vec3{9, 9});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 2);
}

// Sums the triangle areas as absolute values, so winding does not matter. Overlapping triangles
// raise the sum above the polygon's area and gaps lower it.
float triangleArea(const std::vector<Vec2>& pts, const std::vector<int>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 p = pts[static_cast<std::size_t>(tris[i])], q = pts[static_cast<std::size_t>(tris[i + 1])],
                   r = pts[static_cast<std::size_t>(tris[i + 2])];
        a += std::abs(Vec2::cross(q - p, r - p)) * 0.5f;
    }
    return a;
}

// Concave parts are ear-clipped once: the triangles cover exactly the polygon, in either winding.
TEST(Sprite, ConcavePolygonsAreTriangulatedOnce) {
    const std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, area 3
    for (bool reversed : {false, true}) {
        std::vector<Vec2> pts = l;
        if (reversed) std::reverse(pts.begin(), pts.end());
        Sprite s = Sprite::polygon(pts);
        const SpriteCache& c = s.cache();
        ASSERT_FALSE(c.convex[0]);
        // A simple polygon of n corners splits into n - 2 triangles: six corners give four
        // triangles, or 12 indices.
        EXPECT_EQ(c.triangles[0].size(), 12u);
        EXPECT_NEAR(triangleArea(pts, c.triangles[0]), 3.0f, 1e-5f);
    }
    Sprite star = Sprite::star(5, 2, 1);
    EXPECT_FALSE(star.cache().convex[0]);
    Sprite hex = Sprite::regularPolygon(6, 2);
    EXPECT_TRUE(hex.cache().convex[0]);
    // Convex parts store no triangles, so code that reads the cache must look at the convex flag
    // first.
    EXPECT_TRUE(hex.cache().triangles[0].empty());
}

TEST(Sprite, BoundsCoverPartsAndOutlines) {
    Sprite s = Sprite::rectangle({2, 1});
    SpritePart p;
    p.shape = SpriteShape::Circle;
    p.size = {1, 1};
    p.offset = {3, 0};
    p.outlineWidth = 0.25f;
    s.add(p);
    const SpriteCache& c = s.cache();
    EXPECT_NEAR(c.min.x, -1, 1e-5f);
    // The circle reaches from its centre at 3 by its radius 0.5 and its outline 0.25, to 3.75.
    EXPECT_NEAR(c.max.x, 3.75f, 1e-5f);
    EXPECT_NEAR(c.max.y, 0.75f, 1e-5f);
    s.part(1).offset = {0, 4};  // editing a part rebuilds the cache
    EXPECT_NEAR(s.cache().max.y, 4.75f, 1e-5f);
}

}  // namespace
}  // namespace engine
