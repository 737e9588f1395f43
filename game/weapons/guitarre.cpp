/*
 * Plays one of three attacks per flick, each a pooled object prepared at registration and released
 * at start. StatePower holds the attack drawn in advance, and the indicator shows its colour once
 * the weapon is ready. fixedUpdate() ages the counters, keeps the beam and gust on the guitar, and
 * on a flick fires the drawn attack before drawing the next. CountLaserBlock separately times how
 * long the beam holds the guitar's rotation.
 */
#include "game/weapons/guitarre.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Guitarre::addToWeapons() {
    WeaponRegistry::add("Guitarre", [](const WeaponBuild& b) -> WeaponBase* {
        const WeaponKit& kit = b.kit;
        auto& w = b.object.addComponent<Guitarre>();
        kit.setUp(w, b.object, b.entry);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.PowerAbilityATTACK = t.text("PowerAbilityATTACK");
        w.PowerAbilityMONTE = t.text("PowerAbilityMONTE");
        w.PowerAbilitySTAGNE = t.text("PowerAbilitySTAGNE");
        w.symboleUlt =
            kit.lookChild(b.object, "symboleUlt", b.entry.child("indicator"), true).getComponent<engine::SpriteRenderer>();
        const std::string& name = b.object.name();
        w.Laser = kit.pooled(t.text("Laser"), name + " Laser", &b.object);
        w.UpSouffle = kit.pooled(t.text("UpSouffle"), name + " UpSouffle", &b.object);
        w.RandomAttackNote = kit.pooled(t.text("RandomAttackNote"), name + " RandomAttackNote", &b.object);
        return &w;
    });
}

void Guitarre::weaponStart() {
    // Empty references are passed over in the rotation loop below, so an attack that is absent
    // simply does not play.
    for (engine::GameObject* o : {Laser.get(), UpSouffle.get(), RandomAttackNote.get()}) WeaponPool::release(o);
    // The gust and the notes stand upright wherever they are played.
    for (engine::GameObject* o : {UpSouffle.get(), RandomAttackNote.get()})
        if (o) o->transform().setRotation(0);
    drawNext();
}

void Guitarre::drawNext() {
    // Both ends are included, giving 0, 1 or 2, which are exactly the valid indexes of kReady.
    StatePower = engine::Random::rangeInclusive(0, 2);
    paint(symboleUlt.get(), kReady[static_cast<std::size_t>(StatePower)]);
}

// For a guitar at 30 degrees the beam points to -60 when PlayerOneOrTwo is false and to 120 when
// it is true.
float Guitarre::laserRotation() const {
    // The second fighter's guitar is the mirror image of the first's, so is its turn.
    return transform().rotation() + (PlayerOneOrTwo ? -kLaserTurn : kLaserTurn);
}

void Guitarre::fixedUpdate() {
    steer(rb.get(), direction, maniment);
    timeFirsAtt += 1;
    Cooldown -= 1;
    const engine::Vec2 here = transform().position().xy();
    // A flick sets Cooldown to 150, so the following steps see 149 down to 61 and the beam and
    // gust follow for 89 steps. The notes are left out, which is why they hang where they were
    // played.
    if (Cooldown > kHeldAbove) {
        if (UpSouffle) WeaponPool::place(*UpSouffle, here, UpSouffle->transform().rotation());
        if (Laser) WeaponPool::place(*Laser, here, laserRotation());
    }
    if (readAim(Power) && Cooldown <= 0) {
        // Restores the colour that the last flick covered with white, telling the player which
        // attack is next.
        paint(symboleUlt.get(), kReady[static_cast<std::size_t>(StatePower)]);
        testGesture();
    }
    if (takeFlick()) {
        Cooldown = kCooldown;
        // The attack fired is the one drawn after the previous flick, so it matches the colour
        // shown.
        if (StatePower == kGust) {
            play(PowerAbilityMONTE);
            if (UpSouffle) WeaponPool::activateAt(*UpSouffle, here, UpSouffle->transform().rotation());
        } else if (StatePower == kNotes) {
            play(PowerAbilitySTAGNE);
            if (RandomAttackNote) WeaponPool::activateAt(*RandomAttackNote, here, RandomAttackNote->transform().rotation());
        } else {
            play(PowerAbilityATTACK);
            if (Laser) WeaponPool::activateAt(*Laser, here, laserRotation());
            // Adds the rotation freeze to the flags already set, so other constraints survive.
            if (rb) rb->setConstraints(rb->constraints() | engine::RigidbodyConstraints2D::FreezeRotation);
            CountLaserBlock = kLaserBlock;
        }
        drawNext();
        // Must follow drawNext(), which paints the new attack's colour; white hides it until the
        // cooldown is over.
        paint(symboleUlt.get(), engine::Color::white());
    }
    if (CountLaserBlock > 0) {
        // The count starts at 80 and drops to 79 in the flick's own step, so rotation is freed 78
        // steps later. Just that flag is removed.
        if (CountLaserBlock == 2 && rb)
            rb->setConstraints(rb->constraints() & ~engine::RigidbodyConstraints2D::FreezeRotation);
        CountLaserBlock -= 1;
    }
}

void Guitarre::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Laser", Laser);
    in.field("UpSouffle", UpSouffle);
    in.field("RandomAttackNote", RandomAttackNote);
    in.field("StatePower", StatePower);
    in.field("CountLaserBlock", CountLaserBlock);
    in.field("Baguet", Baguet);
    in.field("speed", speed);
    in.field("symboleUlt", symboleUlt);
    in.field("PowerAbilityATTACK", PowerAbilityATTACK);
    in.field("PowerAbilityMONTE", PowerAbilityMONTE);
    in.field("PowerAbilitySTAGNE", PowerAbilitySTAGNE);
}

}  // namespace game
