/*
 * Turns entries of the weapon tuning into components on game objects: sprites, colliders, bodies
 * and strike data. An entry's "parts" go through addLook, which hands each one to spritePart,
 * addCollider or both, while effect combines body, look and strike into one finished object.
 * Offsets, positions, angles and listed points pass through mirror, so one description serves both
 * fighters. The setup's own fields have to be filled in first: addBody and addStrike read the
 * "defaults" of tuning, and addStrike copies hand and sparks as they are at that moment.
 */
#include "game/prefabs/weapon_setup.h"

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/collision_weapon.h"
#include "game/fighter/destroy_in_time.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Corners go round from lower left, are scaled to half the size, turned about the box's own centre
// and only then moved by the offset. For size {2, 1}, offset {3, 0} and 180 degrees, the first
// corner {-1, -0.5} turns into {1, 0.5} and ends at {4, 0.5}. Adding the offset before turning
// would swing the box around the object's origin instead.
std::vector<Vec2> boxCorners(Vec2 size, Vec2 offset, float rotation) {
    std::vector<Vec2> pts;
    for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
        pts.push_back(offset + Vec2{c.x * size.x / 2, c.y * size.y / 2}.rotated(rotation));
    return pts;
}

}  // namespace

// The second fighter's parts carry the suffix " d", so "Corps" is looked up as "Corps d" there and
// unchanged on the first fighter.
GameObject* WeaponSetup::part(std::string_view name) const { return fighter.findChild(std::string(name) + suffix()); }

// The word "side" stands for the fighter's accent colour; other values are read as a colour, and a
// missing key gives white. The string test comes before the conversion because a value of another
// type can't be read as a string.
engine::Color WeaponSetup::partColor(const DataNode& part, const char* key) const {
    if (part.has(key) && part.raw()[key].is_string() && part.raw()[key].get<std::string>() == "side") return accent;
    return part.color(key, engine::Color::white());
}

engine::SpritePart WeaponSetup::spritePart(const DataNode& p) const {
    engine::SpritePart part;
    const std::string shape = p.text("shape");
    part.size = p.vec2("size", {1, 1});
    part.offset = mirror(p.vec2("offset", {0, 0}));
    part.rotation = mirror(p.number("rotation", 0));
    part.color = partColor(p);
    part.tinted = p.boolean("tinted", true);
    part.detail = p.boolean("detail", false);
    // Parts are outlined unless they say otherwise. A part may set its own width, but the colour
    // is the setup's.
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
            // A star has two points per tip, alternating between the outer and inner radius. With
            // 5 tips and width 1 that is 10 points, 36 degrees apart, at radius 0.5 and 0.25 in
            // turn.
            const int tips = p.integer("tips", 5, {3, 64});
            const float outer = part.size.x / 2, inner = p.number("inner", part.size.x / 4);
            for (int i = 0; i < tips * 2; ++i) {
                // Starting at 90 degrees puts the first tip straight up. That makes the star
                // symmetric left to right, so its points need no mirroring, unlike the listed
                // polygon points below.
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

// The collider is simpler than the drawn shape: rings and stars get a full circle of their width,
// and a rounded box gets a plain one. A part can ask for a collider without being drawn, so this
// reads the shape on its own and does not rely on spritePart.
void WeaponSetup::addCollider(GameObject& o, const DataNode& p) const {
    const std::string shape = p.text("shape");
    const Vec2 size = p.vec2("size", {1, 1});
    const Vec2 offset = mirror(p.vec2("offset", {0, 0}));
    const float rotation = mirror(p.number("rotation", 0));
    engine::Collider2D* made = nullptr;
    if (shape == "circle" || shape == "ring" || shape == "star") {
        auto& c = o.addComponent<engine::CircleCollider2D>();
        c.setRadius(size.x / 2);
        c.setOffset(offset);
        made = &c;
    } else if (shape == "capsule" && rotation == 0) {
        auto& c = o.addComponent<engine::CapsuleCollider2D>();
        c.setSize(size);
        // The longer side becomes the capsule's axis: {0.3, 1.2} stands upright. Equal sides count
        // as vertical.
        c.setDirection(size.x > size.y ? engine::CapsuleDirection2D::Horizontal : engine::CapsuleDirection2D::Vertical);
        c.setOffset(offset);
        made = &c;
    } else if (shape == "polygon") {
        std::vector<Vec2> pts;
        // The offset is added to every point after mirroring, since this collider gets no separate
        // offset. Mirroring the sum instead would flip the already mirrored offset back.
        for (Vec2 v : p.points("points")) pts.push_back(mirror(v) + offset);
        auto& c = o.addComponent<engine::PolygonCollider2D>();
        c.setPoints(std::move(pts));
        made = &c;
    } else if (rotation == 0) {
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setSize(size);
        c.setOffset(offset);
        made = &c;
    } else {
        // Turned boxes end up here, and turned capsules too, which lose their round ends and
        // collide as their four corners.
        auto& c = o.addComponent<engine::PolygonCollider2D>();
        c.setPoints(boxCorners(size, offset, rotation));
        made = &c;
    }
    if (p.boolean("trigger", false)) made->setIsTrigger(true);
}

// Drawing is on by default and colliding is off, so "draw": false with "collider": true makes an
// invisible hit shape. The sprite must be complete before it is moved into the renderer.
engine::SpriteRenderer& WeaponSetup::addLook(GameObject& o, const DataNode& entry, int order) const {
    engine::Sprite sprite;
    for (const DataNode& p : entry.array("parts")) {
        if (p.boolean("draw", true)) sprite.add(spritePart(p));
        if (p.boolean("collider", false)) addCollider(o, p);
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    sr.sortingOrder = order;
    return sr;
}

// Each value missing from the entry comes from "defaults". The default is read even when the entry
// has its own value, because it is passed as an argument. Sleeping is switched off so that a
// weapon at rest stays in the simulation.
Rigidbody2D& WeaponSetup::addBody(GameObject& o, const DataNode& entry) const {
    const DataNode defaults = tuning.child("defaults");
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(entry.number("mass", defaults.number("mass")));
    rb.setGravityScale(entry.number("gravityScale", defaults.number("gravityScale")));
    rb.setDrag(entry.number("drag", defaults.number("drag")));
    rb.setAngularDrag(entry.number("angularDrag", defaults.number("angularDrag")));
    rb.setSleepingAllowed(false);
    return rb;
}

void WeaponSetup::addStrike(GameObject& o, const DataNode& entry) const {
    const DataNode base = tuning.child("defaults").child("strike");
    const bool own = entry.has("strike");
    // The fallback works key by key: a "strike" that holds just DAMAGE keeps the four chocpower
    // values of the defaults.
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
    // Without a hand PlayerBout is left as the component made it, so the hand's body must be known
    // before strikes are added.
    if (hand) w.PlayerBout = hand->gameObject();
    w.collision = sparks;
}

GameObject& WeaponSetup::effect(GameObject& weapon, const std::string& name, const DataNode& entry) const {
    GameObject& o = scene.createObject(name, &weapon);
    // "layer" may be a word or a number, so it is read as text only if it is a string. "body"
    // picks the body layer, a number is used as it is, and a missing layer or another word gives
    // the weapon layer.
    const std::string layer = entry.has("layer") && entry.raw()["layer"].is_string() ? entry.text("layer") : "";
    if (layer == "body") o.setLayer(WeaponLayers::body(second));
    else if (layer.empty() && entry.has("layer")) o.setLayer(entry.integer("layer"));
    else o.setLayer(WeaponLayers::weapon(second));
    o.setTag(entry.text("tag", "Untagged"));
    o.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), entry.number("z", 0)});
    o.transform().setLocalRotation(mirror(entry.number("rotation", 0)));
    const std::string body = entry.text("body", "dynamic");
    if (body != "none") {
        auto& rb = addBody(o, entry);
        if (body == "kinematic") rb.setBodyType(engine::RigidbodyType2D::Kinematic);
        else if (body != "dynamic") entry.fail("body", "is not one of dynamic, kinematic, none");
        if (entry.boolean("continuous", false)) rb.setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }
    addLook(o, entry, entry.integer("order", 11));
    if (entry.boolean("strikes", false)) {
        // Replaces whatever "tag" the entry gave, so a striking effect is tagged "arme" in any
        // case.
        o.setTag("arme");
        addStrike(o, entry);
    }
    if (entry.has("lifetime")) o.addComponent<DestroyInTime>().timeToDesactive = entry.integer("lifetime");
    // Comes last: the object is handed over complete but switched off, and its behaviour decides
    // when it appears.
    o.setActive(false);
    return o;
}

// Unlike an effect, the mark has no body or collider and is left active; the caller gets the
// renderer to control it. At the default size 0.3 the star's second measure is 0.3 * 0.45 = 0.135.
// Order 14 draws it above effects at their default 11.
engine::SpriteRenderer& WeaponSetup::indicator(GameObject& weapon, const std::string& name, const DataNode& entry) const {
    GameObject& o = scene.createObject(name, &weapon);
    o.transform().setLocalPosition(engine::Vec3{mirror(entry.vec2("at", {0, 0})), 0});
    const float size = entry.number("size", 0.3f);
    engine::Sprite mark = engine::Sprite::star(4, size, size * 0.45f);
    mark.outlined(0.04f, outline);
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(mark));
    sr.sortingOrder = 14;
    return sr;
}

}  // namespace game
