/*
 * Turns entries of the weapon tuning data into scene objects for one fighter: sprites, colliders,
 * bodies, strikes, effects and pooled projectiles. make() resolves the side's mount, hands and
 * colours once; the other builders read them from the kit and mirror offsets and rotations, so one
 * set of data serves both fighters. An entry's parts pass through addLook(), which feeds the same
 * shape data to spritePart() for drawing and to addCollider() for contact. lookChild() and
 * pooled() combine these helpers into whole objects, and attach() hands an object to its
 * behaviour's registered builder. The caller must set sparks before adding strikes.
 */
#include "game/prefabs/weapon_kit.h"

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/area_effector2d.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/fighter/collision_weapon.h"
#include "game/fighter/destroy_in_time.h"
#include "game/weapons/distance_correction.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_registry.h"

namespace game {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

// Corners run counter-clockwise from the lower left. Each is turned about the box's own centre
// before the offset is added, so the offset itself is not rotated. Size {2, 1} gives corners 1 to
// the side of and 0.5 above or below the centre before the turn.
std::vector<Vec2> boxCorners(Vec2 size, Vec2 offset, float rotation) {
    std::vector<Vec2> pts;
    for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
        pts.push_back(offset + Vec2{c.x * size.x / 2, c.y * size.y / 2}.rotated(rotation));
    return pts;
}

}  // namespace

// Looks up everything that depends on the side. It may run more than once for the same fighter, as
// buildDuelWeapons() does after buildWeapons(). sparks stays null until the caller assigns it.
WeaponKit WeaponKit::make(engine::Scene& scene, GameObject& fighter, bool second, const DataNode& tuning) {
    const DataNode look = tuning.child("look");
    // The values are matched to the members by position, so they must keep the order of the
    // declarations in the class. The members after outlineWidth start from their own defaults.
    WeaponKit s{scene,
                fighter,
                second,
                second ? -1.0f : 1.0f,
                tuning,
                look.color(second ? "second" : "first"),
                look.color("outlineColor"),
                look.number("outline")};
    const std::string d = s.suffix();
    GameObject* hand = fighter.findChild(second ? "bout2" : "bout");
    if (hand) {
        s.hand = hand->getComponent<Rigidbody2D>();
        s.mount = hand->findChild("Weapons");
        // Created only when the hand has none yet, so a second kit shares the mount instead of
        // adding another.
        if (!s.mount) s.mount = &scene.createObject("Weapons", hand);
    } else {
        // A fighter without the hand object still gets its weapons, hung on its root. hand stays
        // null, so weapons mounted on the hand are built without a joint.
        s.mount = &fighter;
    }
    if (GameObject* fore = fighter.findChild("Avant Bras 2" + d)) {
        s.freeHand = fore->getComponent<Rigidbody2D>();
        // The bone's local +y runs from the wrist up to the elbow; the wrist is its lower end.
        float half = 0;
        // The wrist lies half a cap radius inside the capsule's lower tip. For a capsule of size
        // {0.4, 1.6} centred on the object the tip is 0.8 down and half is (1.6 - 0.2) / 2 = 0.7,
        // which leaves 0.1 of the 0.2 radius below the wrist. Without a capsule the wrist falls on
        // the object's origin.
        if (auto* cap = fore->getComponent<engine::CapsuleCollider2D>()) half = (cap->size().y - cap->size().x * 0.5f) / 2;
        s.wrist = fore->transform().transformPoint({0, -half});
    } else if (s.hand) {
        // With no forearm, the free hand falls back to the main one, at its position in the scene.
        // With neither, freeHand is null and wrist stays {0, 0}.
        s.freeHand = s.hand;
        s.wrist = s.hand->gameObject().transform().position().xy();
    }
    return s;
}

GameObject* WeaponKit::part(const std::string& name) const { return fighter.findChild(name); }

Rigidbody2D* WeaponKit::partBody(const std::string& name) const {
    GameObject* o = part(name);
    return o ? o->getComponent<Rigidbody2D>() : nullptr;
}

// The string "side" selects the fighter's accent, so one entry gives each side its own tint; a
// missing key gives white. The type is tested before get<std::string>(), which throws on a JSON
// value that is not a string.
engine::Color WeaponKit::partColor(const DataNode& part, const char* key) const {
    if (part.has(key) && part.raw()[key].is_string() && part.raw()[key].get<std::string>() == "side") return accent;
    return part.color(key, engine::Color::white());
}

// Mirroring in the vertical axis negates x and reverses the sense of rotation, so both change sign
// for the second fighter: offset {0.3, 1} at 20 degrees becomes {-0.3, 1} at -20.
engine::SpritePart WeaponKit::spritePart(const DataNode& p) const {
    engine::SpritePart part;
    const std::string shape = p.text("shape");
    part.size = p.vec2("size", {1, 1});
    part.offset = mirror(p.vec2("offset", {0, 0}));
    part.rotation = mirror(p.number("rotation", 0));
    part.color = partColor(p);
    part.tinted = p.boolean("tinted", true);
    part.detail = p.boolean("detail", false);
    // Outlines are on by default and take the kit's width unless the part gives its own. With
    // "outline" false both fields keep the defaults of SpritePart.
    if (p.boolean("outline", true)) {
        part.outlineWidth = p.number("outlineWidth", outlineWidth);
        part.outlineColor = outline;
    }
    if (shape == "box") {
        part.shape = engine::SpriteShape::Rectangle;
    } else if (shape == "rounded") {
        part.shape = engine::SpriteShape::RoundedBox;
        part.cornerRadius = p.number("radius", 0.05f);
    } else if (shape == "circle") {
        part.shape = engine::SpriteShape::Circle;
    } else if (shape == "capsule") {
        part.shape = engine::SpriteShape::Capsule;
    } else if (shape == "ring") {
        part.shape = engine::SpriteShape::Ring;
        part.thickness = p.number("thickness", 0.1f);
    } else if (shape == "polygon" || shape == "star") {
        part.shape = engine::SpriteShape::Polygon;
        std::vector<Vec2> pts;
        if (shape == "star") {
            const int tips = p.integer("tips", 5, {3, 64});
            // Only size.x counts for a star: it is the diameter across the tips, and the inner
            // radius defaults to half the outer one.
            const float outer = part.size.x / 2, inner = p.number("inner", part.size.x / 4);
            // Even steps are tips, odd steps the notches between them, each 180 / tips degrees
            // further on. Five tips give ten points 36 degrees apart: 90 outer, 126 inner, 162
            // outer and so on. Starting at 90 makes the star symmetric left to right, so these
            // points need no mirroring.
            for (int i = 0; i < tips * 2; ++i) {
                const float a = (90.0f + 180.0f * i / tips) * engine::kDegToRad;
                const float r = i % 2 == 0 ? outer : inner;
                pts.push_back({r * std::cos(a), r * std::sin(a)});
            }
        } else {
            for (Vec2 v : p.points("points")) pts.push_back(mirror(v));
        }
        part.points = std::move(pts);
        // Polygon points are absolute within the sprite; the offset moves them as a whole.
    } else {
        p.fail("shape", "is not one of box, rounded, circle, capsule, ring, polygon, star");
    }
    return part;
}

// Bounciness and friction are touched only when given, so other parts keep the collider's own
// values; the trigger flag is written in either case.
void WeaponKit::addCollider(GameObject& o, const DataNode& p) const {
    engine::Collider2D& c = shapeCollider(o, p);
    if (p.has("bounciness")) c.setBounciness(p.number("bounciness"));
    if (p.has("friction")) c.setFriction(p.number("friction"));
    c.setIsTrigger(p.boolean("trigger", false));
}

// The order of the tests matters, because whatever is left after circles, unrotated capsules and
// polygons becomes a box. "rounded" therefore collides with square corners, and a rotated capsule
// as the rotated box around it.
engine::Collider2D& WeaponKit::shapeCollider(GameObject& o, const DataNode& p) const {
    const std::string shape = p.text("shape");
    const Vec2 size = p.vec2("size", {1, 1});
    const Vec2 offset = mirror(p.vec2("offset", {0, 0}));
    const float rotation = mirror(p.number("rotation", 0));
    // Rings and stars collide as full discs out to size.x / 2, so the hole of a ring is solid.
    if (shape == "circle" || shape == "ring" || shape == "star") {
        auto& c = o.addComponent<engine::CircleCollider2D>();
        c.setRadius(size.x / 2);
        c.setOffset(offset);
        return c;
    }
    // An unrotated part of the second fighter has rotation -0.0, which compares equal to 0, so
    // both sides get the same kind of collider.
    if (shape == "capsule" && rotation == 0) {
        auto& c = o.addComponent<engine::CapsuleCollider2D>();
        c.setSize(size);
        c.setDirection(size.x > size.y ? engine::CapsuleDirection2D::Horizontal : engine::CapsuleDirection2D::Vertical);
        c.setOffset(offset);
        return c;
    }
    if (shape == "polygon") {
        std::vector<Vec2> pts;
        // This collider is given no offset of its own, so it is added into each point. The offset
        // has already been mirrored, hence only v is mirrored here.
        for (Vec2 v : p.points("points")) pts.push_back(mirror(v) + offset);
        auto& c = o.addComponent<engine::PolygonCollider2D>();
        c.setPoints(std::move(pts));
        return c;
    }
    if (rotation == 0) {
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setSize(size);
        c.setOffset(offset);
        return c;
    }
    // The box collider above takes just a size and an offset, so a rotated box becomes a polygon
    // with the turn worked into its corners.
    auto& c = o.addComponent<engine::PolygonCollider2D>();
    c.setPoints(boxCorners(size, offset, rotation));
    return c;
}

// "draw" and "collider" are independent: a part can be drawn without contact or be an invisible
// collider. Drawn parts collect in one sprite under a single renderer, while each collider is a
// component of its own on the same object.
void WeaponKit::addLook(GameObject& o, const DataNode& entry, int order) const {
    engine::Sprite sprite;
    for (const DataNode& p : entry.array("parts")) {
        if (p.boolean("draw", true)) sprite.add(spritePart(p));
        if (p.boolean("collider", false)) addCollider(o, p);
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    sr.sortingOrder = order;
}

// The fallback arguments are evaluated before each call, so the defaults are read even when the
// entry overrides them; the defaults block must hold all four numbers.
Rigidbody2D& WeaponKit::addBody(GameObject& o, const DataNode& entry) const {
    const DataNode defaults = tuning.child("defaults");
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(entry.number("mass", defaults.number("mass")));
    rb.setGravityScale(entry.number("gravityScale", defaults.number("gravityScale")));
    rb.setDrag(entry.number("drag", defaults.number("drag")));
    rb.setAngularDrag(entry.number("angularDrag", defaults.number("angularDrag")));
    // Keeps the body simulated even while it rests.
    rb.setSleepingAllowed(false);
    if (entry.boolean("kinematic", false)) rb.setBodyType(engine::RigidbodyType2D::Kinematic);
    if (entry.boolean("fast", false)) rb.setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    return rb;
}

// The fallback works per key: an entry whose "strike" holds only DAMAGE takes the four chocpower
// values from the defaults. hand and sparks are taken as they are now, so changing them on the kit
// later does not reach strikes already added.
CollisionWeapon& WeaponKit::addStrike(GameObject& o, const DataNode& entry) const {
    const DataNode base = tuning.child("defaults").child("strike");
    const bool own = entry.has("strike");
    auto value = [&](const char* key) {
        return own ? entry.child("strike").number(key, base.number(key)) : base.number(key);
    };
    auto& w = o.addComponent<CollisionWeapon>();
    w.BlueObject = !second;
    w.RedObject = second;
    w.DAMAGE = value("DAMAGE");
    w.chocpowerWeapon = value("chocpowerWeapon");
    w.chocpowerTete = value("chocpowerTete");
    w.chocpowerMember = value("chocpowerMember");
    w.chocpowerSmallMember = value("chocpowerSmallMember");
    if (hand) w.PlayerBout = hand->gameObject();
    w.collision = sparks;
    return w;
}

// "body" and "strikes" are off unless the entry asks for them, the reverse of pooled(). The active
// state is set last, once the components are in place.
GameObject& WeaponKit::lookChild(GameObject& parent, const std::string& name, const DataNode& entry, bool active,
                                 int order) const {
    GameObject& o = scene.createObject(name, &parent);
    if (entry.has("layer")) {
        // A layer given as a number yields an empty string here, which leads to the integer branch
        // below; a word other than weapon or body is reported.
        const std::string layer = entry.raw()["layer"].is_string() ? entry.text("layer") : "";
        if (layer == "weapon") o.setLayer(WeaponLayers::weapon(second));
        else if (layer == "body") o.setLayer(WeaponLayers::body(second));
        else if (layer.empty()) o.setLayer(entry.integer("layer", 0, {0, 31}));
        else entry.fail("layer", "is not one of weapon, body or a layer number");
    }
    if (entry.has("tag")) o.setTag(entry.text("tag"));
    o.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), entry.number("z", 0)});
    o.transform().setLocalRotation(mirror(entry.number("rotation", 0)));
    if (entry.boolean("body", false)) addBody(o, entry);
    addLook(o, entry, entry.integer("order", order));
    if (entry.boolean("strikes", false)) {
        // Replaces a "tag" set above, so an effect that strikes carries "arme" whatever its entry
        // says.
        o.setTag("arme");
        addStrike(o, entry);
    }
    if (entry.has("lifetime")) o.addComponent<DestroyInTime>().timeToDesactive = entry.integer("lifetime");
    o.setActive(active);
    return o;
}

// The flame points down the jet's own -y: each tongue is a triangle with its base centred on the
// origin and its tip at -h. That shape is symmetric about its axis, so only the placement is
// mirrored.
GameObject& WeaponKit::jet(GameObject& weapon, const DataNode& entry) const {
    GameObject& jet = scene.createObject("Gaz", &weapon);
    jet.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), 0});
    jet.transform().setLocalRotation(mirror(entry.number("rotation", 0)));
    engine::Sprite flame;
    auto tongue = [&](float w, float h, engine::Color c) {
        engine::SpritePart p;
        p.shape = engine::SpriteShape::Polygon;
        p.points = {{-w / 2, 0}, {w / 2, 0}, {0, -h}};
        p.color = c;
        p.outlineWidth = outlineWidth * 0.7f;
        p.outlineColor = outline;
        return p;
    };
    flame.add(tongue(0.42f, 0.9f, engine::Color::rgb(255, 120, 30)));
    engine::SpritePart core = tongue(0.22f, 0.5f, engine::Color::rgb(255, 226, 90));
    core.detail = true;
    core.outlineWidth = 0;
    flame.add(core);
    auto& sr = jet.addComponent<engine::SpriteRenderer>(std::move(flame));
    // One below the default order of weapon objects, 10, so the flame shows behind the grip.
    sr.sortingOrder = 9;
    jet.setActive(false);
    return jet;
}

engine::LineRenderer& WeaponKit::bar(GameObject& weapon, const DataNode& entry) const {
    GameObject& bar = scene.createObject("SwordCharge", &weapon);
    bar.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), 0});
    bar.transform().setLocalRotation(mirror(entry.number("rotation", 0)));
    // A full line is 3.4 long in local units and the scale turns that into the wanted length:
    // "length" 1.7 gives 0.5, so a line drawn to y = -3.4 appears 1.7 long. Code that fills the
    // bar can work in 0 to 3.4 whatever its size.
    const float scale = entry.number("length", 3.4f) / 3.4f;
    bar.transform().setLocalScale({1, scale, 1});
    auto& line = bar.addComponent<engine::LineRenderer>();
    // Points in local space let the bar follow the weapon and be stretched by the scale set above.
    line.useWorldSpace = false;
    line.setPositionCount(2);
    // Both ends lie on the origin, so the bar starts empty.
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {0, 0, 0});
    const float width = entry.number("width", 0.1f);
    line.startWidth = line.endWidth = width;
    const engine::Color c = engine::Color::lerp(accent, engine::Color::white(), 0.15f);
    line.startColor = line.endColor = c;
    line.outlineWidth = 0.03f;
    line.outlineColor = outline;
    line.sortingOrder = 12;
    return line;
}

engine::TrailRenderer& WeaponKit::trail(GameObject& o, const DataNode& t, int order) const {
    auto& trail = o.addComponent<engine::TrailRenderer>();
    trail.time = t.number("time");
    trail.startWidth = t.number("width");
    trail.endWidth = 0;
    trail.startColor = partColor(t);
    // The same colour without opacity, so the trail fades without shifting to another hue.
    trail.endColor = trail.startColor.withAlpha(0);
    trail.sortingOrder = order;
    return trail;
}

// Unlike the push in pooled(), this field leaves the other fighter's body layer out of its mask. A
// behaviour, when there is one, receives the effector and the circle; with null the field is still
// built from its entry.
void WeaponKit::knockBack(GameObject& weapon, const DataNode& entry, WeaponBase* behaviour) const {
    GameObject& field = scene.createObject("KnockBack", &weapon);
    field.setLayer(WeaponLayers::weapon(second));
    field.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), 0});
    auto& circle = field.addComponent<engine::CircleCollider2D>();
    circle.setIsTrigger(true);
    // The effector works through colliders marked for it; being a trigger, the circle pushes
    // without blocking anything.
    circle.setUsedByEffector(true);
    circle.setRadius(entry.number("radius", 1));
    auto& effector = field.addComponent<engine::PointEffector2D>();
    effector.forceMagnitude = entry.number("force", 0);
    effector.forceMode = engine::EffectorForceMode2D::InverseSquared;
    // It fends off the other fighter's weapons.
    effector.setColliderMask(engine::LayerMask::layer(WeaponLayers::weapon(!second)) |
                             engine::LayerMask::layer(WeaponLayers::leap(!second)));
    if (behaviour) {
        behaviour->KnockBack = effector;
        behaviour->KnockBackTaille = circle;
    }
}

// Body, strike and force fields are added before attach(), so a behaviour's builder finds them on
// the object. "body" and "strikes" are on unless the template turns them off. The result is not
// placed here: buildSpare() does that afterwards.
GameObject& WeaponKit::pooled(const std::string& templateName, const std::string& name, GameObject* parent) const {
    const DataNode templates = tuning.child("templates");
    if (!templates.has(templateName.c_str())) templates.fail(templateName.c_str(), "is no entry of templates");
    const DataNode templ = templates.child(templateName.c_str());
    GameObject& o = scene.createObject(name, parent);
    o.setLayer(templ.boolean("scenery", false) ? 0 : WeaponLayers::weapon(second));
    if (templ.boolean("body", true)) addBody(o, templ);
    addLook(o, templ, templ.integer("order", 11));
    if (templ.boolean("strikes", true)) {
        o.setTag("arme");
        addStrike(o, templ);
    }
    if (templ.has("lifetime")) o.addComponent<DestroyInTime>().timeToDesactive = templ.integer("lifetime");
    if (templ.has("push")) {
        // A burst: a field that drives the other fighter's parts and weapons away from its centre.
        const DataNode push = templ.child("push");
        auto& field = o.addComponent<engine::CircleCollider2D>();
        field.setIsTrigger(true);
        field.setUsedByEffector(true);
        field.setRadius(push.number("radius"));
        auto& effector = o.addComponent<engine::PointEffector2D>();
        effector.forceMagnitude = push.number("force");
        effector.setColliderMask(engine::LayerMask::layer(WeaponLayers::body(!second)) |
                                 engine::LayerMask::layer(WeaponLayers::weapon(!second)));
    }
    if (templ.has("blow")) {
        // A gust: a box that drives the other fighter's parts and weapons one way, "angle" degrees
        // (90: up) in the scene's axes, or in the object's own with "relative".
        const DataNode blow = templ.child("blow");
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.setIsTrigger(true);
        box.setUsedByEffector(true);
        box.setSize(blow.vec2("size"));
        box.setOffset(mirror(blow.vec2("offset", {0, 0})));
        auto& effector = o.addComponent<engine::AreaEffector2D>();
        effector.useGlobalAngle = !blow.boolean("relative", false);
        effector.forceAngle = blow.number("angle", 90);
        effector.forceMagnitude = blow.number("force");
        effector.setColliderMask(engine::LayerMask::layer(WeaponLayers::body(!second)) |
                                 engine::LayerMask::layer(WeaponLayers::weapon(!second)));
    }
    // One order below the object's own, so the trail runs behind it: 10 for the default 11.
    if (templ.has("trail")) trail(o, templ.child("trail"), templ.integer("order", 11) - 1);
    attach(o, templ);
    // Last, so that what the object does as it goes off still sees where it was.
    o.addComponent<DistanceCorrection>();
    o.setActive(false);
    return o;
}

// Null is a normal result and means that the entry names no behaviour; a name the registry does
// not know is reported instead. The builder receives the kit, so it can use the same helpers for
// its own effects and pools.
WeaponBase* WeaponKit::attach(GameObject& o, const DataNode& entry) const {
    const std::string name = entry.text("behaviour", "");
    if (name.empty()) return nullptr;
    const WeaponRegistry::Builder build = WeaponRegistry::find(name);
    if (!build) entry.fail("behaviour", "names no behaviour the game has");
    return build(WeaponBuild{*this, o, entry});
}

// The empty object is static so that it outlives the call and a node referring to it stays valid.
// Callers can read keys with fallbacks without first testing for the block.
DataNode WeaponKit::tuningOf(const DataNode& entry) {
    static const nlohmann::json none = nlohmann::json::object();
    return entry.has("tuning") ? entry.child("tuning") : DataNode(none, entry.file(), "tuning");
}

// addBody() must have run on the weapon before this, since rb takes whatever getComponent() finds
// now. Without a "tuning" block maniment is 0 and the sound is "whoosh".
void WeaponKit::setUp(WeaponBase& w, GameObject& weapon, const DataNode& entry) const {
    w.PlayerOneOrTwo = second;
    w.isBlue = !second;
    w.rb = weapon.getComponent<Rigidbody2D>();
    const DataNode t = tuningOf(entry);
    w.maniment = t.number("maniment", 0);
    w.PowerAbility = t.text("PowerAbility", "whoosh");
    w.PlayerParent = &fighter;
}

}  // namespace game
