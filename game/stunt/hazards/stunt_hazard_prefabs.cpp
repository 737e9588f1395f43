/*
 * Builds the stunt hazards and shared effects in code. For a placed hazard, a read function merges
 * the level's node with the tuning defaults into a plain struct, and a build function turns that
 * struct into components on the slot; registerStuntHazardProps pairs the two by name. Launchers
 * and arrow managers keep a prefab lambda that makes a projectile on demand, so its values are
 * captured at build time. addStuntEffects is separate: it sets up the effect pools, the launcher
 * manager and the fireworks for a scene.
 */
#include "game/stunt/hazards/stunt_hazard_prefabs.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/hazard_kit.h"
#include "game/arena/movible_object.h"
#include "game/arena/tnt_script.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/hazards/arrow_manager.h"
#include "game/stunt/hazards/arrow_script.h"
#include "game/stunt/hazards/bom_gun.h"
#include "game/stunt/hazards/create_object_pooling.h"
#include "game/stunt/hazards/dust_manager.h"
#include "game/stunt/hazards/effect_tnt.h"
#include "game/stunt/hazards/firework_script.h"
#include "game/stunt/hazards/gare_manager.h"
#include "game/stunt/hazards/gear_effect_man.h"
#include "game/stunt/hazards/gun_manager.h"
#include "game/stunt/hazards/hit_control.h"
#include "game/stunt/hazards/rocket_bullet.h"
#include "game/stunt/hazards/rocket_gun.h"
#include "game/stunt/stunt_props.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleShape;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

// Stunt hazard layers: what flies and hits (hazards as the limbs see them), and the launchers' zones.
constexpr int kProjectileLayer = 27;
constexpr int kZoneLayer = 29;
// The trigger rule in launcher_trigger.cpp and RocketBullet hold this same number; all three must
// agree, or blasts and launchers would react to different objects.
constexpr int kRiderLayer = 22;
constexpr int kVehiclesLayer = 23;

// The defaults for one kind of hazard. Callers pass them as the fallback for what the level's own
// node leaves out.
DataNode tuning(const char* kind) { return DataFiles::load("tuning/stunt_hazards.json").child(kind); }

engine::SpritePart part(SpriteShape shape, Vec2 size, Vec2 offset, Color c, float rotation = 0) {
    return HazardKit::part(shape, size, offset, c, false, rotation);
}

engine::SpritePart polygon(std::vector<Vec2> points, Color c) {
    // Size 1 by 1 and no offset, so the points themselves carry the shape's size and place.
    engine::SpritePart pp = part(SpriteShape::Polygon, {1, 1}, {}, c);
    pp.points = std::move(points);
    return pp;
}

// --- effect templates: a particle burst that hands itself back when it is over

engine::ParticleSystem& burst(GameObject& o, int count, float duration) {
    auto& ps = o.addComponent<engine::ParticleSystem>();
    // Room for two bursts at once: 14 dust particles give a cap of 28.
    ps.maxParticles = count * 2;
    ps.burstCount = count;
    ps.duration = duration;
    ps.worldSpace = true;
    ps.sortingOrder = 70;
    // HitControl replays the burst when the clone is switched on and switches it off once the
    // particles are gone. Without it a clone would stay busy and its pool would run dry.
    o.addComponent<HitControl>().pars = ps;
    return ps;
}

GameObject& dustPuff(engine::Scene& s) {
    GameObject& o = s.createObject("Dust");
    auto& ps = burst(o, 14, 0.1f);
    ps.startSpeed = {0.8f, 2.6f};
    ps.startLifetime = {0.45f, 0.85f};
    ps.startSize = {0.3f, 0.6f};
    ps.endSize = 1.8f;
    // The opposite sign to blood and gears, so dust drifts the other way from falling debris while
    // the drag slows it down.
    ps.gravity = -0.6f;
    ps.drag = 2.5f;
    ps.spread = 170;
    ps.startColor = Color::rgb(214, 198, 170, 230);
    ps.startColorAlt = Color::rgb(186, 170, 146, 210);
    ps.endColor = Color::white().withAlpha(0);
    ps.outlineWidth = 0;
    return o;
}

GameObject& bloodSpray(engine::Scene& s) {
    GameObject& o = s.createObject("Blood");
    auto& ps = burst(o, 18, 0.1f);
    ps.startSpeed = {2.5f, 7};
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSize = {0.08f, 0.22f};
    ps.endSize = 0.6f;
    ps.gravity = 14;
    ps.startColor = Color::rgb(200, 16, 30);
    ps.startColorAlt = Color::rgb(150, 8, 20);
    ps.endColor = Color::white().withAlpha(0.6f);
    return o;
}

GameObject& gearBurst(engine::Scene& s) {
    GameObject& o = s.createObject("Gears");
    auto& ps = burst(o, 10, 0.1f);
    ps.shape = ParticleShape::Star;
    ps.startSpeed = {4, 8};
    ps.startLifetime = {0.6f, 1.1f};
    ps.startSize = {0.22f, 0.42f};
    ps.endSize = 0.8f;
    ps.gravity = 14;
    // The range is symmetric about zero, so pieces spin either way.
    ps.angularVelocity = {-720, 720};
    ps.direction = 90;
    ps.spread = 140;
    ps.startColor = Color::rgb(148, 163, 184);
    ps.startColorAlt = Color::rgb(250, 204, 21);
    ps.endColor = Color::white();
    ps.outlineWidth = 0.03f;
    return o;
}

CreateObjectPooling& pool(engine::Scene& s, GameObject& parent, const char* name, engine::Prefab pref, int size) {
    GameObject& o = s.createObject(std::string(name) + "Pool", &parent);
    auto& p = o.addComponent<CreateObjectPooling>();
    p.pref = std::move(pref);
    p.prefName = name;
    p.maxnumOb = size;
    // Comes last: the prefab, name and size have to be in place before the pool is filled.
    p.khoitao();
    return p;
}

// --- the blast

GameObject& tntBlast(engine::Scene& s, GameObject* parent, float maxRadius, float push, bool bomb) {
    GameObject& o = s.createObject("EffectTNT", parent);
    // The tag decides how the blast ends: EffectTNT::expire destroys an object tagged "BOM" and
    // only switches off an untagged one.
    if (bomb) o.setTag("BOM");
    o.setLayer(kZoneLayer);
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 60;
    ps.burstCount = 40;
    ps.duration = 0.1f;
    ps.startSpeed = {3, 9};
    ps.startLifetime = {0.35f, 0.9f};
    ps.startSize = {0.3f, 0.8f};
    ps.endSize = 0.2f;
    ps.drag = 2;
    ps.startColor = Color::rgb(255, 196, 40);
    ps.startColorAlt = Color::rgb(255, 94, 30);
    ps.endColor = Color::rgb(80, 70, 70, 0);
    ps.sortingOrder = 72;
    auto& circle = o.addComponent<engine::CircleCollider2D>();
    circle.setIsTrigger(true);
    circle.setUsedByEffector(true);
    // Starts at nothing and disabled, so the effector has no area to act in until EffectTNT::Play
    // enables the circle and fixedUpdate grows it.
    circle.setRadius(0);
    circle.setEnabled(false);
    auto& effector = o.addComponent<engine::PointEffector2D>();
    effector.forceMagnitude = push;
    effector.setUseColliderMask(true);
    // One bit per layer: bits 22 and 23 are set, so the push reaches riders and vehicles but not
    // projectiles on layer 27.
    effector.setColliderMask((1u << kRiderLayer) | (1u << kVehiclesLayer));
    auto& tnt = o.addComponent<EffectTNT>();
    tnt.parS = ps;
    tnt.ads = o.addComponent<engine::AudioSource>();
    tnt.circleCollider2D = circle;
    tnt.maxRadius = maxRadius;
    tnt.playOnEnable = bomb;
    return o;
}

// --- launchers

struct LauncherParams {
    int bullets;
    float zone;
    float speed, impulse;  // rockets
    float force;           // bombs
};

// Reads both launcher kinds. A value in the level's node wins over the tuning default, and the
// braces give the allowed range.
LauncherParams readLauncher(const DataNode& n, const char* kind) {
    const DataNode t = tuning(kind);
    // Zeroed first, because a kind fills only some of the fields: whatever its tuning lacks stays
    // 0.
    LauncherParams p{};
    // A count of 0 still gives one shot from a rocket launcher, as its volley fires before it
    // looks at the count.
    p.bullets = n.integer("NumberBullet", t.integer("NumberBullet"), {0, 50});
    p.zone = n.number("zone", t.number("zone"), {0.5, 100});
    // The tuning entry, not the level, decides whether these are read: a level's "speed" is
    // ignored for a kind whose tuning has none.
    if (t.has("speed")) {
        p.speed = n.number("speed", t.number("speed"), {0.1, 500});
        p.impulse = n.number("impulse", t.number("impulse"), {0, 10000});
    }
    if (t.has("force")) p.force = n.number("force", t.number("force"), {0, 10000});
    return p;
}

GameObject& rocket(engine::Scene& s, float speed, float impulse) {
    GameObject& o = s.createObject("Rocket");
    o.setLayer(kProjectileLayer);
    engine::Sprite look;
    look.add(part(SpriteShape::Capsule, {0.9f, 0.26f}, {0.05f, 0}, Color::rgb(226, 232, 240)));
    // The tip lies at x = -0.68 and the flame at +0.62, so the rocket is drawn flying toward -x.
    // The launcher's barrel has its mouth on the same side; both are turned by turnToward, so
    // their art must keep facing the same way.
    look.add(polygon({{-0.42f, 0.13f}, {-0.68f, 0}, {-0.42f, -0.13f}}, Color::rgb(239, 68, 68)));
    // The tilt follows the side: the fin at -0.2 is turned by -12 and the one at 0.2 by 12, a
    // mirrored pair.
    for (float y : {-0.2f, 0.2f}) look.add(part(SpriteShape::Rectangle, {0.22f, 0.12f}, {0.42f, y}, Color::rgb(239, 68, 68), y * 60));
    look.add(HazardKit::detail(SpriteShape::Circle, {0.3f, 0.22f}, {0.62f, 0}, Color::rgb(255, 170, 40)));
    HazardKit::addSprite(o, std::move(look), 40);
    auto& body = o.addComponent<engine::Rigidbody2D>();
    // RocketBullet sets the position itself, so the body must not be moved by gravity or contacts
    // as well.
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    auto& c = o.addComponent<engine::CircleCollider2D>();
    c.setRadius(0.3f);
    // A trigger, since RocketBullet listens for onTriggerEnter2D; a solid collider would not
    // report there.
    c.setIsTrigger(true);
    auto& bullet = o.addComponent<RocketBullet>();
    bullet.speed = speed;
    bullet.impulse = impulse;
    // A direct child of the rocket, because RocketBullet plays the particle systems it finds one
    // level down when it strikes.
    GameObject& boom = s.createObject("Boom", &o);
    auto& ps = boom.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 30;
    ps.burstCount = 24;
    ps.duration = 0.1f;
    ps.startSpeed = {2, 6};
    ps.startLifetime = {0.3f, 0.6f};
    ps.startSize = {0.25f, 0.5f};
    ps.startColor = Color::rgb(255, 196, 40);
    ps.startColorAlt = Color::rgb(255, 94, 30);
    ps.endColor = Color::rgb(90, 80, 80, 0);
    ps.sortingOrder = 72;
    return o;
}

// Gives a launcher its trigger circle and the audio source that RocketGun::launch looks up on its
// own object for the firing sound.
void zone(GameObject& slot, float radius) {
    slot.setLayer(kZoneLayer);
    auto& z = slot.addComponent<engine::CircleCollider2D>();
    z.setRadius(radius);
    z.setIsTrigger(true);
    slot.addComponent<engine::AudioSource>();
}

void buildRocketGun(GameObject& slot, const LauncherParams& p) {
    engine::Scene& s = slot.scene();
    engine::Scene::BuildScope scope(s);
    // Base and SpriteGun must stay the first two children: GunManager::OnEndGame destroys those
    // from index 2 on as fired projectiles. A further part added directly under the slot would
    // vanish at the first reset; hang it under one of these instead.
    GameObject& base = s.createObject("Base", &slot);
    engine::Sprite stand;
    stand.add(part(SpriteShape::Rectangle, {0.26f, 1.3f}, {0, -0.65f}, Color::rgb(71, 85, 105)));
    stand.add(part(SpriteShape::RoundedBox, {1.3f, 0.4f}, {0, -1.3f}, Color::rgb(51, 65, 85)));
    stand.add(part(SpriteShape::Circle, {0.62f, 0.62f}, {}, Color::rgb(100, 116, 139)));
    HazardKit::addSprite(base, std::move(stand), 30);
    GameObject& barrel = s.createObject("SpriteGun", &slot);
    engine::Sprite tube;
    tube.add(part(SpriteShape::RoundedBox, {1.5f, 0.5f}, {-0.35f, 0}, Color::rgb(74, 222, 128)));
    tube.add(HazardKit::detail(SpriteShape::Rectangle, {0.16f, 0.5f}, {-0.7f, 0}, Color::rgb(250, 204, 21)));
    tube.add(HazardKit::detail(SpriteShape::Rectangle, {0.16f, 0.5f}, {-0.2f, 0}, Color::rgb(250, 204, 21)));
    tube.add(part(SpriteShape::Rectangle, {0.2f, 0.62f}, {-1.1f, 0}, Color::rgb(34, 120, 64)));
    HazardKit::addSprite(barrel, std::move(tube), 31);
    zone(slot, p.zone);
    auto& gun = slot.addComponent<RocketGun>();
    gun.NumberBullet = p.bullets;
    // Handed on to each rocket, which turns this barrel toward the target while it flies.
    gun.SpriteGun = barrel;
    // Copied out so the lambda owns its numbers: it runs whenever a rocket is launched, long after
    // p is gone.
    const float speed = p.speed, impulse = p.impulse;
    gun.Rocket = [speed, impulse](engine::Scene& sc) -> GameObject& { return rocket(sc, speed, impulse); };
}

GameObject& bomb(engine::Scene& s, const DataNode& tnt) {
    GameObject& o = s.createObject("Bom");
    o.setTag("BOM");
    o.setLayer(kProjectileLayer);
    engine::Sprite look;
    look.add(part(SpriteShape::Circle, {0.7f, 0.7f}, {}, Color::rgb(39, 39, 48)));
    look.add(HazardKit::detail(SpriteShape::Circle, {0.18f, 0.18f}, {-0.14f, 0.14f}, Color::rgb(120, 120, 140)));
    look.add(part(SpriteShape::Rectangle, {0.12f, 0.22f}, {0, 0.42f}, Color::rgb(148, 113, 72)));
    look.add(HazardKit::detail(SpriteShape::Circle, {0.16f, 0.16f}, {0, 0.56f}, Color::rgb(255, 196, 40)));
    HazardKit::addSprite(o, std::move(look), 40);
    // A dynamic body with a solid collider, unlike the rocket: the bomb falls, rolls and bumps
    // into things.
    o.addComponent<engine::Rigidbody2D>().setMass(1);
    o.addComponent<engine::CircleCollider2D>().setRadius(0.35f);
    auto& fuse = o.addComponent<TNTScript>();
    // Fixed for launched bombs; the breakForce in the tuning applies to placed barrels only.
    fuse.breakForce = 2;
    // The last argument tags the blast "BOM" and makes it play when enabled, so it destroys itself
    // after its lifetime.
    fuse.effect = &tntBlast(s, &o, tnt.number("maxRadius", {0.1, 50}), tnt.number("push", {0, 100000}), true);
    return o;
}

void buildBomGun(GameObject& slot, const LauncherParams& p) {
    engine::Scene& s = slot.scene();
    engine::Scene::BuildScope scope(s);
    GameObject& base = s.createObject("Base", &slot);
    engine::Sprite turret;
    turret.add(part(SpriteShape::Circle, {1.2f, 1.2f}, {}, Color::rgb(100, 116, 139)));
    turret.add(HazardKit::detail(SpriteShape::Circle, {0.5f, 0.5f}, {}, Color::rgb(239, 68, 68)));
    HazardKit::addSprite(base, std::move(turret), 31);
    // Second child after Base, for the same reset rule as the rocket launcher. Its sprite is
    // sorted at 30, under the turret's 31, so the round body covers the tube's inner end.
    GameObject& barrel = s.createObject("Barrel", &slot);
    engine::Sprite mortar;
    mortar.add(part(SpriteShape::RoundedBox, {1.3f, 0.62f}, {-0.6f, 0}, Color::rgb(51, 65, 85)));
    mortar.add(part(SpriteShape::Rectangle, {0.22f, 0.76f}, {-1.2f, 0}, Color::rgb(30, 41, 59)));
    HazardKit::addSprite(barrel, std::move(mortar), 30);
    zone(slot, p.zone);
    auto& gun = slot.addComponent<BomGun>();
    gun.NumberBullet = p.bullets;
    gun.force = p.force;
    // Looks up the shared TNT tuning for each bomb, so size or push values that a level sets on a
    // placed barrel don't reach launched bombs.
    gun.bom = [](engine::Scene& sc) -> GameObject& { return bomb(sc, tuning("TNT")); };
}

// --- arrows

struct ArrowParams {
    float moveSpeed;
    Vec2 target;
};

ArrowParams readArrows(const DataNode& n) {
    const DataNode t = tuning("ArrowManager");
    // The target has no range, unlike the speed: any point in the level may be aimed at.
    return {n.number("moveSpeed", t.number("moveSpeed"), {1, 100000}), n.vec2("target", t.vec2("target"))};
}

GameObject& arrow(engine::Scene& s, float moveSpeed, engine::Ref<GameObject> target) {
    GameObject& o = s.createObject("Arrow");
    o.setLayer(kProjectileLayer);
    engine::Sprite look;
    look.add(part(SpriteShape::Rectangle, {1.3f, 0.07f}, {}, Color::rgb(146, 100, 56)));
    look.add(polygon({{0.62f, 0.13f}, {0.86f, 0}, {0.62f, -0.13f}}, Color::rgb(148, 163, 184)));
    look.add(polygon({{-0.66f, 0.14f}, {-0.4f, 0.03f}, {-0.4f, -0.03f}, {-0.66f, -0.14f}}, Color::rgb(239, 68, 68)));
    HazardKit::addSprite(o, std::move(look), 38);
    auto& body = o.addComponent<engine::Rigidbody2D>();
    // No gravity, so the arrow doesn't drop on its way to the target.
    body.setGravityScale(0);
    auto& c = o.addComponent<engine::BoxCollider2D>();
    c.setSize({1.5f, 0.16f});
    c.setIsTrigger(true);
    auto& a = o.addComponent<ArrowScript>();
    a.moveSpeed = moveSpeed;
    a.rg2d = body;
    a.target = target;
    return o;
}

void buildArrows(GameObject& slot, const ArrowParams& p) {
    engine::Scene& s = slot.scene();
    engine::Scene::BuildScope scope(s);
    // Made without a parent and placed in world space, so moving the slot doesn't move the aim
    // point.
    GameObject& target = s.createObject("ArrowTarget");
    target.transform().setPosition(Vec3{p.target, 0});
    auto& m = slot.addComponent<ArrowManager>();
    const engine::Ref<GameObject> aim(&target);
    const float speed = p.moveSpeed;
    // Arrows made here share the one target object; only the reference and the speed are captured,
    // not p.
    m.go_Arrow = [speed, aim](engine::Scene& sc) -> GameObject& { return arrow(sc, speed, aim); };
}

// --- a TNT barrel

struct TntParams {
    Vec2 size;
    float breakForce, mass, maxRadius, push;
};

TntParams readTnt(const DataNode& n) {
    const DataNode t = tuning("TNT");
    return {n.vec2("size", t.vec2("size"), {0.1, 20}), n.number("breakForce", t.number("breakForce"), {0, 1000}),
            n.number("mass", t.number("mass"), {0.01, 1000}), n.number("maxRadius", t.number("maxRadius"), {0.1, 50}),
            n.number("push", t.number("push"), {0, 100000})};
}

void buildTnt(GameObject& slot, const TntParams& p) {
    engine::Scene& s = slot.scene();
    engine::Scene::BuildScope scope(s);
    slot.setLayer(kProjectileLayer);
    engine::Sprite look;
    engine::SpritePart barrel = part(SpriteShape::RoundedBox, p.size, {}, Color::rgb(214, 48, 40));
    // Scaled from the width, so a barrel keeps its look at other sizes: a width of 1 gives a
    // radius of 0.2.
    barrel.cornerRadius = p.size.x * 0.2f;
    look.add(barrel);
    // The bands sit at fixed shares of the height: a barrel 2 units tall gets them at -0.6 and
    // 0.6, each 0.2 thick.
    for (float y : {-0.3f, 0.3f})
        look.add(HazardKit::detail(SpriteShape::Rectangle, {p.size.x, p.size.y * 0.1f}, {0, y * p.size.y}, Color::rgb(120, 24, 20)));
    look.add(HazardKit::detail(SpriteShape::Rectangle, {p.size.x * 0.8f, p.size.y * 0.26f}, {}, Color::rgb(250, 226, 190)));
    HazardKit::addSprite(slot, std::move(look), 20);
    GameObject& label = s.createObject("Label", &slot);
    auto& text = label.addComponent<engine::TextMesh>("TNT");
    text.characterSize = p.size.y * 0.2f;
    text.bold = true;
    text.color = Color::rgb(150, 30, 26);
    // One above the barrel's 20, so the lettering isn't hidden behind the sprite.
    text.sortingOrder = 21;
    slot.addComponent<engine::Rigidbody2D>().setMass(p.mass);
    slot.addComponent<engine::BoxCollider2D>().setSize(p.size);
    auto& fuse = slot.addComponent<TNTScript>();
    fuse.breakForce = p.breakForce;
    GameObject& blast = tntBlast(s, &slot, p.maxRadius, p.push, false);
    // Built with the bomb flag off, so the blast has no "BOM" tag and is switched off rather than
    // destroyed when it ends. Playing on enable is then set by hand: switching the object on
    // starts the explosion.
    blast.getComponent<EffectTNT>()->playOnEnable = true;
    // Kept off until the barrel goes; it must be inactive for a later switch-on to trigger
    // onEnable.
    blast.setActive(false);
    fuse.effect = &blast;
}

// --- a station: two trains run through it, each with its alarm light

struct StationParams {
    float trainLength, speed, travel;
};

StationParams readStation(const DataNode& n) {
    const DataNode t = tuning("GareManager");
    // The lower bound on speed also matters to train, which divides by it.
    return {n.number("trainLength", t.number("trainLength"), {1, 500}), n.number("speed", t.number("speed"), {0.1, 500}),
            n.number("travel", t.number("travel"), {1, 100000})};
}

GameObject& train(engine::Scene& s, const std::string& name, const StationParams& p, float y, float startX, Color paint) {
    GameObject& o = s.createObject(name);
    o.setLayer(kProjectileLayer);
    o.transform().setPosition(Vec3{startX, y, 0});
    engine::Sprite look;
    look.add(part(SpriteShape::RoundedBox, {p.trainLength, 2.2f}, {}, paint));
    // Windows fill the length at 2.6 apart, starting 1.5 in from one end. A 20-unit train starts
    // at -8.5 and gets seven, the last at 7.1; the next would be 9.7, past the limit of 9.
    for (float x = -p.trainLength * 0.5f + 1.5f; x < p.trainLength * 0.5f - 1; x += 2.6f)
        look.add(HazardKit::detail(SpriteShape::RoundedBox, {1.6f, 0.8f}, {x, 0.3f}, Color::rgb(191, 219, 254)));
    HazardKit::addSprite(o, std::move(look), 12);
    o.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    o.addComponent<engine::BoxCollider2D>().setSize({p.trainLength, 2.2f});
    auto& mover = o.addComponent<MovibleObject>();
    // Crossing time in steps of 0.02 s: travel 200 at speed 20 takes 10 s, so 500 steps. At the
    // extremes of the ranges, 100000 at 0.1, it is about 50 million, which still fits an int.
    const int steps = static_cast<int>(p.travel / p.speed / 0.02f);
    // Sends the train toward x = 0 first, whichever side it starts on.
    const float dir = startX < 0 ? 1.0f : -1.0f;
    mover.Moove1 = {p.speed * dir, 0};
    mover.Moove2 = {-p.speed * dir, 0};
    // Both legs get the same step count with opposite velocities, so their distances match and the
    // train doesn't creep away from its route.
    mover.time1Max = mover.time2Max = steps;
    mover.timePauseMax = 50;
    return o;
}

engine::SpriteRenderer& alarm(engine::Scene& s, GameObject& slot, const char* name, Vec2 at) {
    GameObject& pole = s.createObject(std::string(name) + " Pole", &slot);
    pole.transform().setLocalPosition({at.x, at.y, 0});
    // The rod is 2.2 tall and centred 1.1 below the pole's origin, so its top meets the light
    // there.
    HazardKit::addSprite(pole, engine::Sprite().add(part(SpriteShape::Rectangle, {0.16f, 2.2f}, {0, -1.1f}, Color::rgb(71, 85, 105))), 8);
    GameObject& light = s.createObject(name, &pole);
    // Painted white so that the renderer's colour, which GareManager rewrites, decides the hue.
    auto& sr = HazardKit::addSprite(light, engine::Sprite().add(part(SpriteShape::Circle, {0.8f, 0.8f}, {}, Color::white(), 0)), 9);
    // Quiet from the start, so the light isn't plain white before the first update.
    sr.color = GareManager::kQuiet;
    return sr;
}

void buildStation(GameObject& slot, const StationParams& p) {
    engine::Scene& s = slot.scene();
    engine::Scene::BuildScope scope(s);
    const float y = slot.transform().position().y;
    auto& gare = slot.addComponent<GareManager>();
    // The trains have no parent, so the slot's height is added by hand. Its x is not: the route is
    // centred on world x = 0, the point GareManager measures from. With travel 200 they start at
    // -100 and 100, outside the 80-unit alarm range.
    gare.Train1 = train(s, "Train1", p, y + 1.1f, -p.travel * 0.5f, Color::rgb(59, 130, 246));
    gare.Train2 = train(s, "Train2", p, y - 2.4f, p.travel * 0.5f, Color::rgb(249, 115, 22));
    // Pairs with Train1, as AlarmeBas does with Train2; GareManager never crosses them.
    gare.AlarmeHaut = alarm(s, slot, "AlarmeHaut", {-2, 5});
    gare.AlarmeBas = alarm(s, slot, "AlarmeBas", {2, 5});
}

// Registered readers take only a node, so these two wrappers supply the kind name.
LauncherParams readRocketGun(const DataNode& n) { return readLauncher(n, "RocketGun"); }
LauncherParams readBomGun(const DataNode& n) { return readLauncher(n, "BomGun"); }

}  // namespace

// Each read function must return the struct its build function takes. A new hazard needs its own
// pair here before it can be placed by name.
void registerStuntHazardProps() {
    StuntProps::registerProp("RocketGun", &readRocketGun, &buildRocketGun);
    StuntProps::registerProp("BomGun", &readBomGun, &buildBomGun);
    StuntProps::registerProp("ArrowManager", &readArrows, &buildArrows);
    StuntProps::registerProp("TNT", &readTnt, &buildTnt);
    StuntProps::registerProp("GareManager", &readStation, &buildStation);
}

FireworkScript& addStuntEffects(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    const DataNode pools = tuning("pools");
    // Shared bounds for the three pools. A size of 0 switches an effect off in practice: with no
    // clones, no request can be served.
    const DataRange size{0, 64};
    GameObject& dust = s.createObject("DustManager");
    auto& dm = dust.addComponent<DustManager>();
    dm.obs = pool(s, dust, "Dust", dustPuff, pools.integer("dust", size));
    dm.Bloods = pool(s, dust, "Blood", bloodSpray, pools.integer("blood", size));
    GameObject& gears = s.createObject("GearEffectMan");
    gears.addComponent<GearEffectMan>().Ob = pool(s, gears, "Gears", gearBurst, pools.integer("gears", size));
    // Its lists are filled at start; launchers built after that need another findLaunchers call to
    // be reset.
    s.createObject("GunManager").addComponent<GunManager>();

    GameObject& fw = s.createObject("FireWork");
    auto& script = fw.addComponent<FireworkScript>();
    GameObject& sparks = s.createObject("Sparks", &fw);
    auto& ps = sparks.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 240;
    ps.burstCount = 0;
    // A steady stream instead of one burst: 45 a second over 4.5 s makes about 202 sparks, below
    // the cap of 240.
    ps.rateOverTime = 45;
    ps.duration = 4.5f;
    ps.shape = ParticleShape::Star;
    ps.startSpeed = {5, 11};
    ps.startLifetime = {0.8f, 1.6f};
    ps.startSize = {0.25f, 0.5f};
    ps.endSize = 0.3f;
    ps.gravity = 6;
    ps.direction = 90;
    ps.spread = 70;
    ps.startColor = Color::rgb(250, 204, 21);
    ps.startColorAlt = Color::rgb(236, 72, 153);
    ps.endColor = Color::rgb(120, 200, 255, 0);
    ps.outlineWidth = 0.03f;
    ps.sortingOrder = 80;
    // Stays off until FireworkScript::_Play wakes it, so no sparks show during the run.
    sparks.setActive(false);
    script.fireWork = ps;
    return script;
}

}  // namespace game
