#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/prefabs/tuning.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class Scene;
class TrailRenderer;
}  // namespace engine

namespace game {

class CollisionWeapon;
class WeaponBase;

// One fighter's side of the weapon build (tuning/weapons.json): where its weapons hang, its colours
// and the small builders every weapon object, projectile and indicator is made with. Geometry in
// the file is the first fighter's; the second fighter gets the mirror image.
class WeaponKit {
public:
    engine::Scene& scene;
    engine::GameObject& fighter;
    bool second;
    float facing;  // +1 first fighter, -1 its mirror image
    DataNode tuning;
    engine::Color accent;
    engine::Color outline;
    float outlineWidth;
    engine::GameObject* mount = nullptr;
    engine::Rigidbody2D* hand = nullptr;
    engine::Rigidbody2D* freeHand = nullptr;
    engine::Vec2 wrist{};
    engine::GameObject* sparks = nullptr;

    static WeaponKit make(engine::Scene& scene, engine::GameObject& fighter, bool second, const DataNode& tuning);

    engine::Vec2 mirror(engine::Vec2 v) const { return {v.x * facing, v.y}; }
    float mirror(float degrees) const { return degrees * facing; }
    std::string suffix() const { return second ? " d" : ""; }
    // A named object of the fighter ("Avant Bras 2" gets " d" on the second fighter), or null.
    engine::GameObject* part(const std::string& name) const;
    // That part's body, or null.
    engine::Rigidbody2D* partBody(const std::string& name) const;

    engine::Color partColor(const DataNode& part, const char* key = "color") const;
    engine::SpritePart spritePart(const DataNode& part) const;
    // A part's collider: its shape, and "bounciness", "friction", "trigger" when given.
    void addCollider(engine::GameObject& o, const DataNode& part) const;
    engine::Collider2D& shapeCollider(engine::GameObject& o, const DataNode& part) const;
    // Sprite (and colliders) of an entry's "parts".
    void addLook(engine::GameObject& o, const DataNode& entry, int order) const;
    // The entry's "mass", "gravityScale", "drag", "angularDrag" (or the defaults'), "kinematic"
    // and "fast" (continuous collision).
    engine::Rigidbody2D& addBody(engine::GameObject& o, const DataNode& entry) const;
    CollisionWeapon& addStrike(engine::GameObject& o, const DataNode& entry) const;

    // A look child of `parent` from the entry's "parts" at its "at" / "rotation", switched on or
    // off, switching itself off after "lifetime" steps when the entry gives one. An effect that
    // acts on its own may also give "layer" ("weapon", "body" or a number), "tag", "body": true
    // (a body of its own, read like a weapon object's) and "strikes": true (tag "arme" and a
    // CollisionWeapon).
    engine::GameObject& lookChild(engine::GameObject& parent, const std::string& name, const DataNode& entry,
                                  bool active, int order = 12) const;
    // The dash jet behind a grip, switched off.
    engine::GameObject& jet(engine::GameObject& weapon, const DataNode& entry) const;
    // The charge bar: a line from the bar's origin down its own -y, 3.4 long when full, scaled to fit.
    engine::LineRenderer& bar(engine::GameObject& weapon, const DataNode& entry) const;
    // A trail behind the object: "time", "width" and "color" of the entry, fading out.
    engine::TrailRenderer& trail(engine::GameObject& o, const DataNode& entry, int order) const;
    // The radial push field around a weapon head: a trigger circle driving a point effector.
    void knockBack(engine::GameObject& weapon, const DataNode& entry, WeaponBase* behaviour) const;

    // A pooled object from the file's "templates": body, look, strike, lifetime, a "push" away from
    // its centre or a "blow" one way across a box, a trail, the way home and its own behaviour; built switched off under `parent` (null: the scene root). Weapons that own
    // their pools keep them under themselves until the round starts, so that weapons left out of a
    // round take their pools along when they go.
    engine::GameObject& pooled(const std::string& templateName, const std::string& name,
                               engine::GameObject* parent) const;
    // Puts the registered behaviour an entry names ("behaviour") on the object.
    WeaponBase* attach(engine::GameObject& o, const DataNode& entry) const;
    // An entry's "tuning" object (empty when it has none).
    static DataNode tuningOf(const DataNode& entry);
    // The fields every behaviour takes from its entry: side, body, "tuning".maniment, sound.
    void setUp(WeaponBase& w, engine::GameObject& weapon, const DataNode& entry) const;
};

}  // namespace game
