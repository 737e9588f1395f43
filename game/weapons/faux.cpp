/*
 * Builds and drives a weapon whose flick opens a pulling field around the blade and makes its
 * wielder a ghost for a time. The builder hangs the field under the weapon, and weaponStart()
 * detaches it, so from then on fixedUpdate() has to carry it along. Cooldown is the shared clock:
 * the flick sets it to 370, the field shrinks and follows while it is above 270, and the wielder
 * is restored when it equals 320. setRadius() keeps the collider and the visible ring in
 * agreement.
 */
#include "game/weapons/faux.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/ghost_state.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Faux::addToWeapons() {
    WeaponRegistry::add("Faux", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Faux>();
        s.setUp(w, weapon, entry);
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        w.Bras = s.partBody("Avant Bras" + s.suffix());
        // The field pulls the other fighter in towards the blade; its ring shows the reach.
        const DataNode fieldEntry = entry.child("ObjectEnvoi");
        engine::GameObject& field = s.lookChild(weapon, "ObjectEnvoi", fieldEntry, false);
        auto& circle = field.addComponent<engine::CircleCollider2D>();
        // As a trigger the circle blocks nothing; it only marks out the area in which the effector
        // applies its force.
        circle.setIsTrigger(true);
        circle.setUsedByEffector(true);
        circle.setRadius(kFieldRadius);
        auto& pull = field.addComponent<engine::PointEffector2D>();
        pull.forceMagnitude = fieldEntry.number("force");
        // The mask takes the opposite side's body and weapon layers, hence the negated s.second;
        // the wielder's own side is not in it.
        pull.setColliderMask(engine::LayerMask::layer(WeaponLayers::body(!s.second)) |
                             engine::LayerMask::layer(WeaponLayers::weapon(!s.second)));
        engine::GameObject& ring = s.scene.createObject("Onde", &field);
        engine::Sprite wave = engine::Sprite::ring(1, fieldEntry.number("ringThickness", 0.012f),
                                                   engine::Color::lerp(s.accent, engine::Color::white(), 0.3f).withAlpha(0.8f));
        wave.add(engine::SpritePart::painted(engine::SpriteShape::Circle, {1, 1}, {0, 0}, s.accent.withAlpha(0.12f), 0, 0, s.outline));
        ring.addComponent<engine::SpriteRenderer>(std::move(wave)).sortingOrder = 3;
        w.ObjectEnvoi = field;
        return &w;
    });
}

void Faux::weaponStart() {
    if (ObjectEnvoi) ObjectEnvoi->setParent(nullptr);
}

engine::CircleCollider2D* Faux::field() const {
    return ObjectEnvoi ? ObjectEnvoi->getComponent<engine::CircleCollider2D>() : nullptr;
}

void Faux::setRadius(float radius) {
    engine::CircleCollider2D* circle = field();
    if (!circle) return;
    // At or below zero the collider has no shape; the ring sprite (diameter 1) shows what is left.
    circle->setRadius(radius);
    // The ring sprite is one unit across, so its scale is the diameter: radius 15 gives scale 30.
    // The clamp keeps a negative radius from mirroring the sprite.
    const float ring = std::max(0.0f, 2 * radius);
    if (engine::GameObject* wave = ObjectEnvoi->findChild("Onde")) wave->transform().setLocalScale({ring, ring, 1});
}

void Faux::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    readyStep(symboleUlt.get());
    if (takeFlick()) {
        play(PowerAbility);
        Cooldown = kCooldown;
        if (ObjectEnvoi) {
            WeaponPool::place(*ObjectEnvoi, transform().position().xy(), transform().rotation());
            ObjectEnvoi->setActive(true);
            // The last cast left the collider shrunken, so each cast has to put the full radius
            // back.
            setRadius(kFieldRadius);
        }
        paint(symboleUlt.get(), engine::Color::black());
        if (PlayerParent) GhostState::enter(*PlayerParent, GhostState::kAlpha, true);
    }
    // This also runs on the step of the flick, so 15 becomes 14.84 at once. The 100 Cooldown
    // values from 370 to 271 would take off 16 in all, which is why setRadius() must accept zero
    // and less.
    if (Cooldown > kShrinkUntil && ObjectEnvoi) {
        if (engine::CircleCollider2D* circle = field()) setRadius(circle->radius() - kShrinkPerStep);
        // Only the position follows the blade; the field keeps the rotation it was given at the
        // cast.
        WeaponPool::place(*ObjectEnvoi, transform().position().xy(), ObjectEnvoi->transform().rotation());
    }
    // An exact match makes the restore a single event, so Cooldown must pass through 320 and not
    // jump over it.
    if (Cooldown == kGhostUntil && PlayerParent) GhostState::restore(*PlayerParent, PlayerOneOrTwo, gManag.get(), true);
}

void Faux::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("ObjectEnvoi", ObjectEnvoi);
    in.field("Bras", Bras);
    in.field("masseCopy", masseCopy);
    in.field("StopContinue", StopContinue);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
