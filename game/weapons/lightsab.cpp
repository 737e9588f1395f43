/*
 * Builds the two sabres and the lightning strike, then runs the sabres step by step. The main
 * sabre draws a power on a one-second repeat and holds it; its next flick swaps the pair between
 * two forms and releases what is held. The draw and the flick share power and powerAcitavtion, the
 * flag telling whether the number still counts. MainSabre has to be set from the tuning before the
 * second sabre is linked and before weaponStart, since both branch on it.
 */
#include "game/weapons/lightsab.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/collision_weapon.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/disemblr.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

// The second sabre is the main one's other half.
void lightsab::setSecondObject(engine::GameObject& second) {
    if (MainSabre) AutreSabre = second;
}

void lightsab::addToWeapons() {
    WeaponRegistry::add("lightsab", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<lightsab>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        w.MainSabre = tuning.boolean("MainSabre", false);
        // Sabre units: the hilt sits below the blade's centre and the whole sabre is scaled to size;
        // the hand holds it at the hilt.
        const float scale = tuning.number("scale");
        const engine::Vec2 hilt = tuning.vec2("hilt");
        const engine::Vec2 grip = weapon.transform().position().xy();
        weapon.transform().setLocalScale({scale, scale, 1});
        // Moves the sabre so that its hilt, not its centre, lands on the grip. With scale 0.5,
        // hilt (0, -2) and no rotation, the centre goes 1 above the grip and the hilt falls
        // exactly on it.
        weapon.transform().setPosition(grip - (hilt * scale).rotated(weapon.transform().rotation()));
        auto* pin = weapon.getComponent<engine::HingeJoint2D>();
        if (pin) {
            pin->setAnchor(hilt);
            pin->setUseLimits(true);
            pin->setLimits({-kSingle.limit, kSingle.limit});
        }
        // The second sabre gets none of these looks, so the code that switches them tests each
        // reference first.
        if (w.MainSabre) {
            engine::GameObject& holder = s.scene.createObject("doubleSabre", &weapon);
            w.doubleSabre = holder;
            // Sabre looks sit under the blade's own look.
            w.doubleSabreApp = s.lookChild(holder, "doubleSabreApp", entry.child("doubleSabreApp"), false, 9);
            w.forceEclair = s.lookChild(weapon, "forceEclair", entry.child("forceEclair"), false, 9);
            w.forcePunch = s.lookChild(weapon, "forcePunch", entry.child("forcePunch"), false, 9);
        }
        return &w;
    });
    // The released lightning makes the fighter it strikes rigid; its crackle shows on the strike.
    WeaponRegistry::add("disemblr", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& bolt = b.object;
        const DataNode& templ = b.entry;
        auto& strike = bolt.addComponent<disemblr>();
        if (templ.has("EffetLier")) strike.EffetLier = s.lookChild(bolt, "EffetLier", templ.child("EffetLier"), false, 9);
        return nullptr;
    });
}

void lightsab::weaponStart() {
    mainHing = getComponent<engine::HingeJoint2D>();
    saberStat = getComponent<CollisionWeapon>();
    // The hand's side of the joint stays at the hand when the second sabre comes back elsewhere.
    if (mainHing) mainHing->setAutoConfigureConnectedAnchor(false);
    // The second sabre needs its joint set up but never draws a power, so it stops here.
    if (!MainSabre) return;
    if (!forceEclairPower || !forcePunchPower)
        if (auto* wc = scene().findObjectOfType<weaponChoose>(true)) {
            // A pool with fewer than two objects leaves the powers as they were; release() then
            // plays the sound alone. The order matters: lightning first, force push second.
            const auto& pool = PlayerOneOrTwo ? wc->LightSaberRouge : wc->LightSaberBleu;
            if (pool.size() >= 2) {
                forceEclairPower = pool[0];
                forcePunchPower = pool[1];
            }
        }
    invokeRepeating([this] { PowerRandom(); }, 1, 1);
}

void lightsab::PowerRandom() {
    // A held charge blocks further draws until a flick spends it, so power cannot change under a
    // look that is already showing.
    if (powerAcitavtion) return;
    // Both ends are included, which gives 15 values, 0 to 14; 3 and 5 charge something and the
    // other 13 leave the sabre as it is.
    power = engine::Random::rangeInclusive(0, kLastDraw);
    if (power == kLightning) {
        if (forceEclair) forceEclair->setActive(true);
        powerAcitavtion = true;
        play(PowerAbilityElectric, 0.2f);
    } else if (power == kForcePush) {
        if (forcePunch) forcePunch->setActive(true);
        powerAcitavtion = true;
        play(PowerAbilityForcePunch, 0.6f);
    }
}

void lightsab::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    if (DoubleActive && rb && direction != engine::Vec2{})
        rb->addForceAtPosition(direction * (kSpin * engine::Time::deltaTime()), rb->position(), engine::ForceMode2D::Impulse);
    timeFirsAtt += 1;
    // Cooldown keeps falling below zero while the sabre waits. Set to 10 by a flick, it reaches 1
    // on the ninth step after, when the lightning's box is switched off, and 0 on the tenth, when
    // a new gesture is accepted.
    Cooldown -= 1;
    if (MainSabre && Cooldown == 1 && forceEclairPower)
        if (auto* box = forceEclairPower->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    // readAim comes first so that it runs during the reload too; with the operands swapped it
    // would be skipped until Cooldown ran out.
    if (readAim(Power) && Cooldown <= 0) testGesture();
    if (takeFlick()) {
        play(PowerAbility);
        Cooldown = kCooldown;
        if (MainSabre) toggleForm();
    }
}

// Both forms share the same upper end of the collider: -0.0724 + 5.011055 / 2 and -1.610428 +
// 8.0871 / 2 are both about 2.433. Only the lower end moves, from about -2.578 to -5.654, so a
// change to an offset or a size needs the other adjusted with it.
void lightsab::applyForm(const Form& f) {
    if (auto* box = getComponent<engine::BoxCollider2D>()) {
        box->setOffset(f.offset);
        box->setSize(f.size);
    }
    if (CollisionWeapon* stat = saberStat.get()) {
        stat->DAMAGE = f.damage;
        stat->chocpowerMember = f.member;
        stat->chocpowerSmallMember = f.smallMember;
        stat->chocpowerWeapon = f.weapon;
    }
    if (mainHing) mainHing->setLimits({-f.limit, f.limit});
}

void lightsab::toggleForm() {
    if (DoubleActive) {
        DoubleActive = false;
        applyForm(kSingle);
        if (AutreSabre) {
            // The second sabre is placed at the main one before it is switched on, so it does not
            // show up where it was when it was hidden. It keeps its own rotation.
            WeaponPool::place(*AutreSabre, transform().position().xy(), AutreSabre->transform().rotation());
            AutreSabre->setActive(true);
        }
        if (doubleSabreApp) doubleSabreApp->setActive(false);
    } else {
        DoubleActive = true;
        applyForm(kDouble);
        if (AutreSabre) AutreSabre->setActive(false);
        if (doubleSabreApp) doubleSabreApp->setActive(true);
    }
    // Joining and splitting both release a held power. Clearing the flag lets PowerRandom draw
    // again; power itself keeps its old number, which means nothing while the flag is off.
    if (!powerAcitavtion) return;
    powerAcitavtion = false;
    if (power == kLightning) {
        if (forceEclair) forceEclair->setActive(false);
        release(forceEclairPower.get(), PowerAbilityElectric, 0.7f);
    } else if (power == kForcePush) {
        if (forcePunch) forcePunch->setActive(false);
        release(forcePunchPower.get(), PowerAbilityForcePunch, 0.8f);
    }
}

void lightsab::release(engine::GameObject* object, const std::string& clip, float volume) {
    if (object) {
        const engine::Vec2 at = rb ? rb->position() : transform().position().xy();
        // The angle is measured from straight up: an aim of (0, 1) gives 90 - 90 = 0 and an aim of
        // (1, 0) gives -90.
        const float angle = std::atan2(Power.y, Power.x) * engine::kRadToDeg - 90;
        // Switched off first so that an object still out from an earlier release starts afresh
        // when it is switched on again.
        object->setActive(false);
        WeaponPool::place(*object, at, angle);
        // fixedUpdate turns the lightning's box off near the end of the reload, so it has to be
        // turned back on for each release.
        if (auto* box = object->getComponent<engine::BoxCollider2D>()) box->setEnabled(true);
        object->setActive(true);
    }
    play(clip, volume);
}

void lightsab::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("doubleSabre", doubleSabre);
    in.field("doubleSabreApp", doubleSabreApp);
    in.field("MainSabre", MainSabre);
    in.field("DoubleActive", DoubleActive);
    in.field("AutreSabre", AutreSabre);
    in.field("saberStat", saberStat);
    in.field("mainHing", mainHing);
    in.field("forceEclair", forceEclair);
    in.field("forceEclairPower", forceEclairPower);
    in.field("forcePunch", forcePunch);
    in.field("forcePunchPower", forcePunchPower);
    in.field("power", power);
    in.field("powerAcitavtion", powerAcitavtion);
    in.field("fire", fire);
    in.field("FireCooldown", FireCooldown);
    in.field("Montagne", Montagne);
    in.field("StatePower", StatePower);
    in.field("PowerAbilityElectric", PowerAbilityElectric);
    in.field("PowerAbilityForcePunch", PowerAbilityForcePunch);
}

}  // namespace game
