/*
 * Builds the brush, its ink blob and the solid pieces the ink is given, then runs the brush.
 * weaponStart sorts the side's pooled objects into one blob and its solids and ties them to the
 * brush and its tip; after that each flick throws that same blob again. The tip has to be linked
 * before weaponStart, which hands it to the ink.
 */
#include "game/weapons/pinceau.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/encre.h"
#include "game/weapons/solid_encre.h"
#include "game/weapons/teleportable.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Pinceau::setSecondObject(engine::GameObject& second) {
    // The tip holds the tether, switched on when the brush throws.
    tip = second;
    // Each call adds a joint, so this is meant to run once per brush.
    second.addComponent<engine::DistanceJoint2D>().setEnabled(false);
}

// The brush's builder returns its weapon; the ink and solid builders return null because what they
// build are objects the brush uses, not weapons.
void Pinceau::addToWeapons() {
    // The brush's first object steers and throws; its tip (the second object) holds the tether.
    WeaponRegistry::add("Pinceau", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& weapon = b.object;
        const DataNode& entry = b.entry;
        auto& w = weapon.addComponent<Pinceau>();
        const DataNode tuning = entry.child("tuning");
        s.setUp(w, weapon, entry);
        w.speed = tuning.number("speed");
        w.symboleUlt = s.lookChild(weapon, "symboleUlt", entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        auto& trail = weapon.addComponent<engine::ParticleSystem>();
        trail.rateOverTime = tuning.number("trailRate", 40);
        trail.looping = true;
        trail.playOnAwake = true;
        trail.spread = 360;
        trail.emitRadius = 0.12f;
        trail.sortingOrder = 9;
        // Particles fade to transparent white, so fixedUpdate has only the start colour to change.
        trail.endColor = engine::Color::white().withAlpha(0);
        w.TrailBaguette = trail;
        return &w;
    });
    WeaponRegistry::add("Encre", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& blob = b.object;
        const DataNode& templ = b.entry;
        auto& ink = blob.addComponent<game::Encre>();
        ink.Isblue = !s.second;
        ink.angleRot = templ.number("angleRot", 0);
        // Without a hand in the kit, Dir stays unset.
        if (s.hand) ink.Dir = s.hand->getComponent<PlayerDirection>();
        auto& line = blob.addComponent<engine::LineRenderer>();
        line.setPositionCount(2);
        line.startWidth = templ.number("lineWidth", 0.12f);
        // The line tapers: the default width of 0.12 ends at 0.096.
        line.endWidth = line.startWidth * 0.8f;
        line.startColor = line.endColor = templ.color("color", engine::Color::black());
        line.sortingOrder = 8;
        return nullptr;
    });
    WeaponRegistry::add("solidEncre", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& s = b.kit;
        engine::GameObject& o = b.object;
        const DataNode& templ = b.entry;
        auto& solid = o.addComponent<solidEncre>();
        // The first letter decides where each look goes, and its case counts: "Box" fills Box,
        // while "barAcier" starts with a small b and fills barAcier. Another name in this list
        // would need a test of its own.
        for (const char* look : {"Box", "barAcier"}) {
            engine::GameObject& child = s.lookChild(o, look, templ.child(look), true, templ.integer("order", 11));
            (look[0] == 'B' ? solid.Box : solid.barAcier) = child.getComponent<engine::SpriteRenderer>();
        }
        // This mark makes a Portal move the piece as a single object instead of treating it as
        // part of a fighter.
        o.addComponent<teleportable>();
        return nullptr;
    });
}

void Pinceau::weaponStart() {
    // Ink that is already linked is left alone, together with its solids and its origin.
    if (Encre) return;
    auto* wc = scene().findObjectOfType<weaponChoose>(true);
    if (!wc) return;
    // The type needs its namespace here because the member Encre hides it inside this class.
    game::Encre* ink = nullptr;
    std::vector<engine::Ref<engine::GameObject>> solids;
    // Blob and solids come mixed in one pool and are told apart by their component. Solids keep
    // the pool's order; if there were several blobs the last would be used.
    for (const auto& ref : PlayerOneOrTwo ? wc->EncreRouge : wc->EncreBleu) {
        if (!ref) continue;
        if (auto* e = ref->getComponent<game::Encre>()) {
            ink = e;
            Encre = ref;
        } else if (ref->getComponent<solidEncre>()) {
            solids.push_back(ref);
        }
    }
    if (!ink) return;
    ink->Solid = std::move(solids);
    // Without a tip the line starts from the brush itself, while the ink's Pinceau reference
    // simply stays empty.
    ink->encreOrigin = tip ? tip : engine::Ref<engine::GameObject>(gameObject());
    ink->Pinceau = tip;
}

void Pinceau::fixedUpdate() {
    timeFirsAtt += 1;
    yoyoPower -= 1;
    Cooldown -= 1;
    steer(rb.get(), direction, speed);
    // readAim is called first so that the aim is read during the reload as well.
    if (readAim(Power, true) && Cooldown <= 0) testGesture();
    if (takeFlick()) {
        if (TrailBaguette) TrailBaguette->startColor = kSpent;
        if (Encre) {
            // The impulse follows the respawn, so it pushes the blob from its new place at the
            // brush. An aim of (0, 0.5) gives an impulse of (0, 70).
            WeaponPool::respawn(*Encre, transform().position().xy(), transform().rotation());
            WeaponPool::impulseWorld(*Encre, Power * kThrow);
        }
        yoyoPower = kYoyoPower;
        Cooldown = kCooldown;
        paint(symboleUlt.get(), engine::Color::white());
        play(PowerAbility, 0.5f);
    }
    // Tested after the flick: on a throwing step Cooldown is already 225, so the spent colours set
    // above are not overwritten. From the 225th step on this runs each step until the next throw.
    if (Cooldown <= 0) {
        if (TrailBaguette) TrailBaguette->startColor = readyColor();
        showReady(symboleUlt.get());
    }
}

void Pinceau::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("yoyoPower", yoyoPower);
    in.field("PinceauObj", PinceauObj);
    in.field("speedYoyoPower", speedYoyoPower);
    in.field("NewAnchorSpeed", NewAnchorSpeed);
    in.field("AvantArriere", AvantArriere);
    in.field("TrailBaguette", TrailBaguette);
    in.field("Encre", Encre);
    in.field("speed", speed);
    in.field("symboleUlt", symboleUlt);
    in.field("tip", tip);
}

}  // namespace game
