/*
 * Builds the pickaxe with its sign and runs its cycle of draw, flick and reload. StatePower
 * carries the drawn block from drawNext to the flick, which brings out that block and hides its
 * badge; the end of the reload draws the next. StatePower must therefore stay unchanged between a
 * draw and its flick.
 */
#include "game/weapons/pioche.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/weapon_choose.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Pioche::addToWeapons() {
    WeaponRegistry::add("Pioche", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& kit = b.kit;
        auto& w = b.object.addComponent<Pioche>();
        kit.setUp(w, b.object, b.entry);
        const DataNode sign = b.entry.child("sign");
        w.symboleUlt = kit.lookChild(b.object, "symboleUlt", b.entry.child("indicator"), false);
        engine::GameObject& logo = kit.lookChild(b.object, "Logo", sign.child("Logo"), true, 13);
        w.Logo = logo;
        // The block badges sit on the sign, so that it hides them with itself.
        w.TntLogo = kit.lookChild(logo, "TntLogo", sign.child("TntLogo"), false, 14);
        w.RockLogo = kit.lookChild(logo, "RockLogo", sign.child("RockLogo"), false, 14);
        w.PistonLogo = kit.lookChild(logo, "PistonLogo", sign.child("PistonLogo"), false, 14);
        return &w;
    });
}

void Pioche::weaponStart() {
    // The blocks are the spares the assignment keeps for this weapon, in the order TNT, rock, piston.
    if (auto* wc = scene().findObjectOfType<weaponChoose>(true)) {
        const auto& pool = PlayerOneOrTwo ? wc->PiocheRouge : wc->PiocheBleu;
        engine::Ref<engine::GameObject>* blocks[] = {&Tnt, &Rock, &Piston};
        // A block that is already linked is kept, and a pool shorter than three leaves the
        // remaining ones empty; a flick then brings nothing out but still starts the reload.
        for (std::size_t i = 0; i < 3 && i < pool.size(); ++i)
            if (!*blocks[i]) *blocks[i] = pool[i];
    }
    // The first draw is made here so that a block is ready and shown before any reload has run.
    drawNext();
}

engine::GameObject* Pioche::logoOf(int block) const {
    return (block == kTnt ? TntLogo : block == kRock ? RockLogo : PistonLogo).get();
}

void Pioche::drawNext() {
    // Both ends are included, matching kTnt to kPiston, and the same block may come up twice
    // running.
    StatePower = engine::Random::rangeInclusive(0, 2);
    if (Logo) Logo->setActive(true);
    if (engine::GameObject* badge = logoOf(StatePower)) badge->setActive(true);
}

void Pioche::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    timeFirsAtt += 1;
    Cooldown -= 1;
    // Equality matters: Cooldown goes on below zero, so a test for zero or less would redraw on
    // each waiting step. It also stands before the gesture test, so the new block is settled
    // before a flick can use it.
    if (Cooldown == 0) drawNext();
    if (readAim(Power) && Cooldown <= 0) {
        if (symboleUlt) symboleUlt->setActive(false);
        testGesture();
    }
    if (!takeFlick()) return;
    play(PowerAbility);
    Cooldown = kCooldown;
    if (Logo) Logo->setActive(false);
    const engine::Vec2 here = transform().position().xy();
    // The side offset follows the pickaxe's own turn: (-2, 0) turned by 90 becomes (0, -2). With
    // PlayerOneOrTwo set the offset starts as (2, 0).
    const float turn = transform().rotation();
    // Beside the wielder on the first fighter's side; the second fighter's pickaxe is its mirror.
    const engine::Vec2 beside = here + engine::Vec2{PlayerOneOrTwo ? -kBeside : kBeside, 0}.rotated(turn);
    engine::GameObject* block = StatePower == kTnt ? Tnt.get() : StatePower == kRock ? Rock.get() : Piston.get();
    if (block) {
        // Switched off first so that a block still out from an earlier flick is restarted at its
        // new place.
        block->setActive(false);
        if (StatePower == kTnt) {
            WeaponPool::activateAt(*block, here, block->transform().rotation());
            WeaponPool::impulseWorld(*block, Power * kThrow);
        } else if (StatePower == kRock) {
            WeaponPool::activateAt(*block, beside, 0);
        } else {
            // The piston faces half a turn from the pickaxe, so a turn of 30 gives 210; the rock
            // above is set upright whatever the turn.
            WeaponPool::activateAt(*block, beside, turn + 180);
        }
    }
    // StatePower still names the block just used, so this hides the right badge before the next
    // draw shows another.
    if (engine::GameObject* badge = logoOf(StatePower)) badge->setActive(false);
    if (symboleUlt) symboleUlt->setActive(true);
}

void Pioche::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Tnt", Tnt);
    in.field("Rock", Rock);
    in.field("Piston", Piston);
    in.field("Logo", Logo);
    in.field("TntLogo", TntLogo);
    in.field("RockLogo", RockLogo);
    in.field("PistonLogo", PistonLogo);
    in.field("StatePower", StatePower);
    in.field("fire", fire);
    in.field("FireCooldown", FireCooldown);
    in.field("symboleUlt", symboleUlt);
}

}  // namespace game
