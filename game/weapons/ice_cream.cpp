/*
 * Steers a cone and, on a flick, throws its one pooled scoop. The scoop is released at start, then
 * placed and pushed again by each flick, so a new throw reuses the same object. Between flicks
 * fixedUpdate() just steers and paints the indicator when the weapon is ready.
 */
#include "game/weapons/ice_cream.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void IceCream::addToWeapons() {
    WeaponRegistry::add("IceCream", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<IceCream>();
        b.kit.setUp(w, b.object, b.entry);
        w.symboleUlt =
            b.kit.lookChild(b.object, "symboleUlt", b.entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        w.Montagne = b.kit.pooled(WeaponKit::tuningOf(b.entry).text("scoop"), b.object.name() + " scoop", &b.object);
        return &w;
    });
}

void IceCream::weaponStart() { WeaponPool::release(Montagne.get()); }

void IceCream::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    if (readyStep(nullptr)) paint(symboleUlt.get(), isBlue ? kCyan : kRedReady);
    // The rest of the step belongs to the flick alone.
    if (!takeFlick()) return;
    play(PowerAbility);
    Cooldown = kCooldown;
    paint(symboleUlt.get(), engine::Color::white());
    if (engine::GameObject* scoop = Montagne.get()) {
        // With the cone at 0 degrees the scoop lies at 180, so its own (0, -30) push sends it
        // straight up. It is activated and turned first because the impulse follows its rotation.
        WeaponPool::activateAt(*scoop, transform().position().xy(), transform().rotation() + 180);
        WeaponPool::impulseRelative(*scoop, kFling);
    }
    StatePower = engine::Random::rangeInclusive(0, 2);
}

void IceCream::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Montagne", Montagne);
    in.field("StatePower", StatePower);
    in.field("speed", speed);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
