/*
 * Runs a weapon that holds one randomly drawn power at a time and fires it on a flick. The
 * registered builder creates the objects the powers use, and powerStart draws the first power and
 * wakes the meteor spawner. From then on fixedUpdate counts Cooldown down, while use() fires the
 * power in StatePower, refills Cooldown and draws the next one. The shower and the scramble are
 * timed by that same Cooldown and end when it passes fixed marks on its way down. The end of the
 * round and onDisable cut both short.
 */
#include "game/weapons/infinity_gauntlet.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/hazard_kit.h"
#include "game/arena/meteore.h"
#include "game/arena/meteore_apparition.h"
#include "game/core/endgame.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/time_stop_field.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void InfinityGauntlet::addToWeapons() {
    WeaponRegistry::add("InfinityGauntlet", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<InfinityGauntlet>();
        setUp(w, b);
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.ImageReflet = b.kit.lookChild(b.object, "ImageReflet", b.entry.child("glow"), true, 9)
                            .getComponent<engine::SpriteRenderer>();
        w.ImageCrystale = b.kit.lookChild(b.object, "ImageCrystale", b.entry.child("stone"), true, 12)
                              .getComponent<engine::SpriteRenderer>();
        const std::string name = b.object.name();
        // use() checks these four references before touching them, so a power whose object is
        // absent still spends the flick and the cooldown.
        w.Protection = w.ownedObject(b, t.text("Protection"), name + " Protection");
        w.TrouNoir = w.ownedObject(b, t.text("TrouNoir"), name + " TrouNoir");
        w.Ralentissement = w.ownedObject(b, t.text("Ralentissement"), name + " Ralentissement");
        w.Rayon = w.ownedObject(b, t.text("Rayon"), name + " Rayon");
        // The gauntlet's own meteor spawner, off until the shower is drawn.
        const DataNode m = b.entry.child("meteors");
        engine::GameObject& spawnerObject = b.kit.scene.createObject(name + " MeteorLOL", &b.object);
        auto& spawner = spawnerObject.addComponent<MeteoreApparition>();
        spawner.MinPosition = m.number("MinPosition");
        spawner.MaxPosition = m.number("MaxPosition");
        // Equal bounds pass and a reversed pair does not: 3 to 3 is accepted, 3 to 2 is reported
        // against MaxPosition.
        if (spawner.MaxPosition < spawner.MinPosition) m.fail("MaxPosition", "must not be below MinPosition");
        const DataNode defaults = HazardKit::tuning("MeteoreApparition");
        spawner.fireTime = HazardKit::positive(m, "fireTime", defaults);
        spawner.pooledAmount = m.integer("pooledAmount", defaults.integer("pooledAmount"), {0, 16});
        spawner.bloc = meteore::templateOf(m, defaults);
        // Two switches hold the spawner back: powerStart activates its object once, and Enable
        // then starts and stops each shower.
        spawner.Enable = false;
        spawnerObject.setActive(false);
        w.MeteorLOL = spawner;
        w.keep(spawnerObject);
        // Tells the wielder's own controls apart, so that the scramble can skip them.
        if (b.kit.hand) w.DirCode = b.kit.hand->getComponent<PlayerDirection>();
        return &w;
    });
    // Chained here so that registering the gauntlet also registers what its slow-time field
    // brings.
    TimeStopField::addToWeapons();
}

void InfinityGauntlet::powerStart() {
    Bigger = false;
    // StatePower picks the case in use() and also indexes kStoneColors, so kLastPower, the Ability
    // values and the colour table have to change together.
    StatePower = drawPower(kLastPower);
    scrambled_.reserve(4);
    if (MeteoreApparition* spawner = MeteorLOL.get()) {
        // Over the middle of the arena; its clones are made at the scene root once it starts.
        WeaponPool::place(spawner->gameObject(), {0, 0}, 0);
        spawner->gameObject().setActive(true);
    }
}

void InfinityGauntlet::fixedUpdate() {
    // Latched at the first step after the round ends: endPowers runs once from here, and no later
    // step can fire a power.
    if (roundOver_) return;
    if (endgame::roundEnded(scene())) {
        roundOver_ = true;
        endPowers();
        return;
    }
    if (ImageReflet) {
        const engine::Color stone = ImageCrystale ? ImageCrystale->color : engine::Color::white();
        // Tested before this step's countdown, so the glow comes on two steps after the stone
        // shows its colour: the stone is painted when Cooldown reaches 0, and the glow waits to
        // find it at -1.
        paint(ImageReflet.get(), Cooldown < 0 ? stone.withAlpha(0.3f) : engine::Color{0, 0, 0, 0});
    }
    steer(rb.get(), direction, maniment);
    timeFirsAtt += 1;
    Cooldown -= 1;
    readAim(Power);
    if (Cooldown <= 0) {
        testGesture();
        paint(ImageCrystale.get(), kStoneColors[StatePower]);
        if (takeFlick()) use();
    }
    // Checked whatever StatePower says, because use() has already replaced it with the next power.
    // Cooldown drops by one a step and so meets 30 exactly, 170 steps after the flick.
    if (Cooldown == kMeteorsUntil) {
        if (MeteorLOL) MeteorLOL->Enable = false;
    } else if (ChangePlayer) {
        // ChangePlayer, not StatePower, tells that a scramble is running. It lasts from Cooldown
        // 200 down to 100, so 100 steps.
        if (Cooldown > kScrambleUntil) scramble();
        else if (Cooldown == kScrambleUntil) unscramble();
    }
}

// A computer's decisions rewrite its deviation between frames; writing it again after them keeps
// the scramble in force for every one of its steps.
void InfinityGauntlet::lateUpdate() {
    if (ChangePlayer && !roundOver_) scramble();
}

// Fires the drawn power, then draws its successor. Cooldown is set first, and the timed effects
// measure their length from that value.
void InfinityGauntlet::use() {
    play(PowerAbility, 0.4f);
    Cooldown = kCooldown;
    switch (StatePower) {
        case ProtectionPower:
            if (Protection) placeAtWeapon(*Protection);
            break;
        case BlackHole:
            if (TrouNoir) {
                placeAtWeapon(*TrouNoir);
                WeaponPool::impulseRelative(*TrouNoir, mirrored({0, kBlackHoleImpulse}));
            }
            break;
        case Meteors:
            if (MeteorLOL) MeteorLOL->Enable = true;
            break;
        case SlowTime:
            if (Ralentissement) placeAtWeapon(*Ralentissement);
            engine::Log::write("ARRET TEMPS");
            break;
        case Scramble:
            // One deviation is drawn per use and shared by every scrambled fighter, each axis
            // between -5 and 5.
            DirxLol = engine::Random::range(-kDeviation, kDeviation);
            DiryLol = engine::Random::range(-kDeviation, kDeviation);
            scrambled_.clear();
            // The targets are gathered once, at the flick, and kept as references that are checked
            // again at each write, since a fighter may be gone before the scramble ends.
            for (PlayerDirection* pd : scene().findObjectsOfType<PlayerDirection>())
                if (pd != DirCode.get()) scrambled_.emplace_back(*pd);
            scramble();
            ChangePlayer = true;
            break;
        default:
            if (Rayon) {
                placeAtWeapon(*Rayon);
                // The impulse grows with the aim: a Power of {0.5, 0} gives {150, 0}.
                WeaponPool::impulseWorld(*Rayon, Power * kRayImpulse);
            }
            break;
    }
    // Drawn now but hidden: the stone stays white until Cooldown runs out and fixedUpdate paints
    // the new colour.
    StatePower = drawPower(kLastPower);
    paint(ImageCrystale.get(), engine::Color::white());
}

void InfinityGauntlet::scramble() {
    for (const auto& ref : scrambled_)
        if (PlayerDirection* pd = ref.get()) {
            pd->Devx = DirxLol;
            pd->Devy = DiryLol;
        }
}

// Writes zero rather than an earlier value, then empties the list and lowers the flag so that
// lateUpdate stops rewriting the deviation.
void InfinityGauntlet::unscramble() {
    for (const auto& ref : scrambled_)
        if (PlayerDirection* pd = ref.get()) {
            pd->Devx = 0;
            pd->Devy = 0;
        }
    scrambled_.clear();
    ChangePlayer = false;
}

void InfinityGauntlet::endPowers() {
    // The flag must be tested here, or a round that ends without a scramble would zero deviations
    // for nothing.
    if (ChangePlayer) unscramble();
    if (MeteorLOL) MeteorLOL->Enable = false;
    if (Ralentissement) Ralentissement->setActive(false);
}

// Also on a scene load: the field restores what it holds by itself as it goes.
void InfinityGauntlet::onDisable() {
    if (ChangePlayer) unscramble();
    if (MeteorLOL) MeteorLOL->Enable = false;
}

void InfinityGauntlet::inspect(engine::Inspector& in) {
    inspectCommon(in);
    inspectAim(in);
    in.field("Ralentissement", Ralentissement);
    in.field("TrouNoir", TrouNoir);
    in.field("Protection", Protection);
    in.field("Rayon", Rayon);
    in.field("StatePower", StatePower);
    in.field("MeteorLOL", MeteorLOL);
    in.field("ImageCrystale", ImageCrystale);
    in.field("ImageReflet", ImageReflet);
    in.field("DirCode", DirCode);
    in.field("DirxLol", DirxLol);
    in.field("DiryLol", DiryLol);
    in.field("ChangePlayer", ChangePlayer);
    in.field("speed", speed);
    in.field("Baguet", Baguet);
    in.field("ParentStick", ParentStick);
    in.field("PositionPlayyer", PositionPlayyer);
    in.field("DistanceToTeleport", DistanceToTeleport);
    in.field("pied", pied);
    in.field("Bigger", Bigger);
    in.field("facing", facing);
}

}  // namespace game
