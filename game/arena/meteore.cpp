/*
 * Makes the falling meteor and the prefab that spawners clone it from. templateOf() checks the
 * numbers once and returns a function, which calls build() for a body with a round collider, a
 * sprite sized from the same radius and a lifetime. That lifetime switches the meteor off after
 * its steps, which lets a pool launch it again.
 */
#include "game/arena/meteore.h"

#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/hazard_kit.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/tuning.h"

namespace game {

using engine::Color;
using engine::SpriteShape;

namespace {
// A cratered rock under a tail of flame (it falls, so the flame trails upwards).
engine::Sprite meteorLook(float r) {
    engine::Sprite s;
    engine::SpritePart flame = HazardKit::part(SpriteShape::Polygon, {1, 1}, {}, Color::rgb(255, 120, 30));
    // All points scale with the radius: for r = 0.5 the tip is at 1.35. The flame's flat base lies
    // at the rock's centre, where the rock, added later, covers it.
    flame.points = {{-r * 0.95f, 0}, {r * 0.95f, 0}, {r * 0.5f, r * 1.6f}, {0, r * 2.7f}, {-r * 0.45f, r * 1.7f}};
    s.add(flame);
    engine::SpritePart inner = HazardKit::detail(SpriteShape::Polygon, {1, 1}, {}, Color::rgb(255, 214, 70));
    inner.points = {{-r * 0.6f, r * 0.2f}, {r * 0.6f, r * 0.2f}, {0, r * 1.9f}};
    s.add(inner);
    s.add(HazardKit::part(SpriteShape::Circle, {r * 2, r * 2}, {}, Color::rgb(104, 84, 78)));
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.5f, r * 0.45f}, {-r * 0.35f, -r * 0.2f}, Color::rgb(74, 58, 56)));
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.32f, r * 0.3f}, {r * 0.4f, r * 0.25f}, Color::rgb(74, 58, 56)));
    // The orange patch sits low on the rock, on the side that leads as it falls, and stays inside
    // the outline: it reaches down to 0.8 r.
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.7f, r * 0.5f}, {r * 0.1f, -r * 0.55f}, Color::rgb(255, 140, 40)));
    return s;
}
}  // namespace

engine::GameObject& meteore::build(engine::Scene& scene, engine::GameObject* parent, float radius, float mass, int lifeSteps) {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& o = scene.createObject("Meteore", parent);
    o.setTag("arme");  // it strikes what it hits like a weapon: blocks wear, mines go off, fighters reel
    auto& body = o.addComponent<engine::Rigidbody2D>();
    body.setMass(mass);
    // Continuous detection keeps a fast meteor from passing through thin scenery between two
    // steps.
    body.setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body.setFreezeRotation(true);  // the flame keeps trailing upwards
    o.addComponent<engine::CircleCollider2D>().setRadius(radius);
    HazardKit::addSprite(o, meteorLook(radius), 8, "Foreground");
    o.addComponent<meteore>();
    o.addComponent<DestroyInTime>().timeToDesactive = lifeSteps;
    return o;
}

engine::Prefab meteore::templateOf(const DataNode& params, const DataNode& tuning) {
    const float radius = HazardKit::positive(params, "radius", tuning);
    const float mass = HazardKit::positive(params, "mass", tuning);
    const int life = params.integer("lifeSteps", tuning.integer("lifeSteps"));
    // With at least one step, a launched meteor exists for a moment before its lifetime ends.
    if (life < 1) params.fail("lifeSteps", "must be at least 1");
    // The numbers are captured by value, so the prefab stays valid after the data nodes are gone.
    // The parent is null here because build() is not told where the clone belongs.
    return [radius, mass, life](engine::Scene& s) -> engine::GameObject& { return build(s, nullptr, radius, mass, life); };
}

}  // namespace game
