/*
 * Builds the scepter from its data entry and casts one of three spells at each flick. powerStart
 * draws the first spell; after that fixedUpdate runs the cooldown down, takes the flick once it is
 * over and hands on to cast, which shoots from the pool that matches StatePower and draws the
 * following spell. StatePower ties the steps together: it is drawn at one cast, shown by the trail
 * when the cooldown ends and used up by the next cast.
 */
#include "game/weapons/baguette.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/teleport.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void Baguette::addToWeapons() {
    WeaponRegistry::add("Baguette", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Baguette>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.speed = t.number("speed", w.speed);
        w.PowerAbilityAttack = t.text("PowerAbilityAttack", w.PowerAbilityAttack);
        w.PowerAbilityShield = t.text("PowerAbilityShield", w.PowerAbilityShield);
        w.PowerAbilityTeleport = t.text("PowerAbilityTeleport", w.PowerAbilityTeleport);
        const DataNode pools = t.child("pools");
        // Fills one pool from the child of "pools" that bears the member's name, with a single
        // object when no count is given. Numbers start at 1, so the second arrow of an object X is
        // named "X arrow 2".
        auto fill = [&](const char* member, std::vector<engine::Ref<engine::GameObject>>& pool) {
            const DataNode p = pools.child(member);
            const std::string templ = p.text("template");
            for (int i = 0, n = p.integer("count", 1, {1, 16}); i < n; ++i)
                pool.push_back(w.ownedObject(b, templ, b.object.name() + " " + member + " " + std::to_string(i + 1)));
        };
        fill("arrow", w.arrow);
        fill("caisse", w.caisse);
        fill("Teleportation", w.Teleportation);
        // The spells' own object: the scepter's head with its trail of sparks.
        w.Baguet = b.object;
        auto& trail = b.object.addComponent<engine::ParticleSystem>();
        trail.rateOverTime = t.number("trailRate", 30);
        trail.looping = true;
        trail.playOnAwake = true;
        trail.spread = 360;
        trail.emitRadius = 0.2f;
        trail.sortingOrder = 9;
        trail.endColor = engine::Color::white().withAlpha(0);
        w.TrailBaguette = trail;
        return &w;
    });
    // Chained here, so whoever registers the scepter also runs teleport's registration.
    teleport::addToWeapons();
}

void Baguette::powerStart() {
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    if (Baguet) TrailBaguette = Baguet->getComponent<engine::ParticleSystem>();
    // kSpellColors has three entries, so a draw must stay within 0 to 2. A further spell needs a
    // colour, a case in cast and a higher kLastSpell.
    StatePower = drawPower(kLastSpell);
    colourTrail(kSpellColors[StatePower]);
}

void Baguette::colourTrail(engine::Color c) {
    if (TrailBaguette) TrailBaguette->startColor = c;
}

void Baguette::fixedUpdate() {
    timeFirsAtt += 1;
    Cooldown -= 1;
    steer(rb.get(), direction, maniment);
    readAim(Power);
    // Steering and aiming go on through the cooldown; only the gesture and the cast wait. A cast
    // sets 100, so the hundredth step after it brings the count to 0 and gets past this line.
    if (Cooldown > 0) return;
    testGesture();
    // Has to come before cast, which turns the trail white; the other way round the white would be
    // painted over in the same step.
    colourTrail(kSpellColors[StatePower]);
    if (takeFlick()) cast();
}

void Baguette::cast() {
    Cooldown = kCooldown;
    const engine::Vec2 at = transform().position().xy();
    const float rotation = transform().rotation();
    // Impulses are in the spell's own frame as it leaves the scepter.
    auto push = [&](engine::GameObject& spell, engine::Vec2 local) {
        // Mirror first, then rotate: in the other order the flip would act on the world's axes
        // instead of the scepter's.
        WeaponPool::impulseWorld(spell, mirrored(local).rotated(rotation));
    };
    switch (StatePower) {
        case Attack:
            // At speed 4 the local push is (-4, -4) here, (-8, -8) for the crate and about (-2.67,
            // -2.67) for the teleport shot. When no object comes back from the pool there is no
            // push and no sound, yet the cooldown and the drawn spell are spent.
            if (engine::GameObject* spell = WeaponPool::spawn(arrow, at, rotation)) {
                push(*spell, {-speed, -speed});
                play(PowerAbilityAttack);
            }
            break;
        case Shield:
            // The crate leaves turned a quarter of a right angle and one unit back along its own x.
            if (engine::GameObject* crate = WeaponPool::firstFree(caisse)) {
                const float turnedBy = rotation + turned(45);
                WeaponPool::spawn(caisse, at + mirrored({-1, 0}).rotated(turnedBy), turnedBy);
                push(*crate, {-2 * speed, -2 * speed});
                play(PowerAbilityShield);
            }
            break;
        default:
            if (engine::GameObject* shot = WeaponPool::spawn(Teleportation, at, rotation)) {
                play(PowerAbilityTeleport);
                push(*shot, {-speed / 1.5f, -speed / 1.5f});
            }
            break;
    }
    // Drawn now but hidden behind the white trail until the cooldown is over.
    StatePower = drawPower(kLastSpell);
    colourTrail(engine::Color::white());
}

void Baguette::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    for (std::size_t i = 0; i < arrow.size(); ++i) in.field(("arrow[" + std::to_string(i) + "]").c_str(), arrow[i]);
    for (std::size_t i = 0; i < caisse.size(); ++i) in.field(("caisse[" + std::to_string(i) + "]").c_str(), caisse[i]);
    for (std::size_t i = 0; i < Teleportation.size(); ++i)
        in.field(("Teleportation[" + std::to_string(i) + "]").c_str(), Teleportation[i]);
    in.field("StatePower", StatePower);
    in.field("speed", speed);
    in.field("Baguet", Baguet);
    in.field("TrailBaguette", TrailBaguette);
    in.field("PowerAbilityTeleport", PowerAbilityTeleport);
    in.field("PowerAbilityAttack", PowerAbilityAttack);
    in.field("PowerAbilityShield", PowerAbilityShield);
    in.field("facing", facing);
}

}  // namespace game
