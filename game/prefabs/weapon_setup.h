#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/prefabs/tuning.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
struct SpritePart;
}  // namespace engine

namespace game {

// What the weapon builders know about one fighter while they build its weapons, and the pieces
// they build from tuning/weapons.json: looks, colliders, bodies, striking parts and the effect
// objects and indicators that behaviours switch on. Geometry is written for the first fighter;
// the second gets the mirror image.
struct WeaponSetup {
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

    engine::Vec2 mirror(engine::Vec2 v) const { return {v.x * facing, v.y}; }
    float mirror(float degrees) const { return degrees * facing; }
    std::string suffix() const { return second ? " d" : ""; }
    // A body part of the fighter by its first fighter's name ("Corps", "Avant Bras 2").
    engine::GameObject* part(std::string_view name) const;

    engine::Color partColor(const DataNode& part, const char* key = "color") const;
    engine::SpritePart spritePart(const DataNode& part) const;
    // The collider of one part ("trigger": true makes it a trigger).
    void addCollider(engine::GameObject& o, const DataNode& part) const;
    // Sprite and colliders of the entry's "parts".
    engine::SpriteRenderer& addLook(engine::GameObject& o, const DataNode& entry, int order) const;
    engine::Rigidbody2D& addBody(engine::GameObject& o, const DataNode& entry) const;
    void addStrike(engine::GameObject& o, const DataNode& entry) const;

    // An effect object of a behaviour, inactive, under the weapon object (so it goes with an
    // unused weapon): "at" / "rotation" in the weapon's frame, "parts", an optional body ("body":
    // "dynamic" | "kinematic" | "none"), "strikes" (tag "arme" and a CollisionWeapon), "tag",
    // "layer" ("weapon", "body" or a number) and "lifetime" (DestroyInTime steps).
    engine::GameObject& effect(engine::GameObject& weapon, const std::string& name, const DataNode& entry) const;
    // The ability indicator: a small tinted mark at "at" in the weapon's frame (default size 0.3).
    engine::SpriteRenderer& indicator(engine::GameObject& weapon, const std::string& name, const DataNode& entry) const;
};

}  // namespace game
