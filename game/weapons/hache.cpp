/*
 * Swings an axe through the wielder's forearm and turns a flick into a leap and slam, timed
 * entirely by the value of Cooldown. The flick sets Cooldown to 270, moves the axe to its leap
 * layer and stops the body from rotating; fixedUpdate() then applies forces in fixed ranges of
 * that count and undoes both changes at 150. Meanwhile onTriggerEnter2D() may raise the rock spike
 * once per flick, with Impact as the mark that it has done so.
 */
#include "game/weapons/hache.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/montagne.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Hache::addToWeapons() {
    WeaponRegistry::add("Hache", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Hache>();
        s.setUp(w, weapon, entry);
        w.Bras = s.partBody("Avant Bras" + s.suffix());
        w.AutreBras = s.partBody("Avant Bras 2" + s.suffix());
        w.Corps = s.partBody("Corps" + s.suffix());
        const std::vector<DataNode> marks = entry.array("indicators");
        // The three indicators are read by index below, so a list of another length is rejected
        // first.
        if (marks.size() != 3) entry.fail("indicators", "must list 3 indicators");
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", marks[0], true).getComponent<engine::SpriteRenderer>();
        w.symboleUlt1 = s.lookChild(weapon, "symboleUlt1", marks[1], true).getComponent<engine::SpriteRenderer>();
        w.symboleUlt2 = s.lookChild(weapon, "symboleUlt2", marks[2], true).getComponent<engine::SpriteRenderer>();
        const DataNode spikeEntry = entry.child("Montagne");
        engine::GameObject& spike = s.lookChild(weapon, "Montagne", spikeEntry, false);
        // The class needs its namespace here because inside Hache the plain name means the member
        // reference.
        game::Montagne::addTo(spike, spikeEntry);
        w.Montagne = spike;
        return &w;
    });
}

void Hache::weaponStart() {
    // Detached so that a risen spike stays in the ground instead of moving with the axe.
    if (Montagne) Montagne->setParent(nullptr);
}

void Hache::paintAll(engine::Color c) {
    paint(symboleUlt.get(), c);
    paint(symboleUlt1.get(), c);
    paint(symboleUlt2.get(), c);
}

void Hache::fixedUpdate() {
    steer(Bras.get(), direction, maniment);
    if (readyStep(nullptr)) paintAll(readyColor());
    if (takeFlick()) {
        Cooldown = kCooldown;
        // The side is read from the current layer: blue weapon goes to blue leap, and any other
        // layer is taken as red.
        gameObject().setLayer(gameObject().layer() == WeaponLayers::kBlueWeapon ? WeaponLayers::kBlueLeap
                                                                                 : WeaponLayers::kRedLeap);
        if (Corps) Corps->setConstraints(Corps->constraints() | engine::RigidbodyConstraints2D::FreezeRotation);
        paintAll(engine::Color::white());
        // Arms the spike for this flick.
        Impact = false;
    }
    const float dt = engine::Time::deltaTime();
    // Covers the counts 270 to 251, the flick's own step included. direction is read afresh each
    // time, so the player can steer the leap sideways.
    if (Cooldown >= kLeapUntil && Corps)
        Corps->addForce({direction.x * kLeapSide * dt, kLeapUp * dt}, engine::ForceMode2D::Impulse);
    // Covers the counts 249 to 211; at 250 neither force acts. The axe gets its own, stronger
    // downward push so that it leads the body down.
    if (Cooldown >= kSlamUntil && Cooldown <= kSlamFrom) {
        if (Corps) Corps->addForce({direction.x * kLeapSide * dt, kSlamDown * dt}, engine::ForceMode2D::Impulse);
        // The impulse is scaled by the step time: with a step of 0.02 s, -500 becomes -10 per
        // step.
        if (rb) rb->addForce({0, kAxeDown * dt}, engine::ForceMode2D::Impulse);
    }
    // An exact match, so this relies on Cooldown passing through 150. Layer and rotation return
    // together, well after the slam has ended.
    if (Cooldown == kLandAt) {
        gameObject().setLayer(gameObject().layer() == WeaponLayers::kBlueLeap ? WeaponLayers::kBlueWeapon
                                                                               : WeaponLayers::kRedWeapon);
        if (Corps) Corps->setConstraints(Corps->constraints() & ~engine::RigidbodyConstraints2D::FreezeRotation);
    }
}

void Hache::onTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& o = other.gameObject();
    if (!o.compareTag("sol") && !o.compareTag("rebond")) return;
    // From 244 down to 1 a ground contact counts. The upper limit keeps the ground the fighter is
    // leaving from raising the spike at takeoff, and a spike still standing is not moved.
    if (!Montagne || Montagne->activeSelf() || Cooldown < 1 || Cooldown > kSpikeFrom || Impact) return;
    play(PowerAbility);
    // Placed while still inactive, so it appears at the axe and not at its last spot.
    WeaponPool::place(*Montagne, transform().position().xy(), transform().rotation());
    Impact = true;
    Montagne->setActive(true);
}

void Hache::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Montagne", Montagne);
    in.field("Bras", Bras);
    in.field("AutreBras", AutreBras);
    in.field("ReculLance", ReculLance);
    in.field("StopContinue", StopContinue);
    in.field("symboleUlt", symboleUlt);
    in.field("symboleUlt1", symboleUlt1);
    in.field("symboleUlt2", symboleUlt2);
    in.field("Corps", Corps);
    in.field("Impact", Impact);
}

}  // namespace game
