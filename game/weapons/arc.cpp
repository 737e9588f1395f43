/*
 * Runs the bow: arm forces while aiming, a timed arrow, a dash on the flick and the string's line.
 * addToWeapons builds and tunes it, firearmStart finds the arrows and arms, then fixedUpdate works
 * through the counters and lateUpdate redraws the string from the resulting positions. Cooldown
 * holds off drawing after a shot, CoolDownShoot times the arrows, and CooldownUlt times the dash,
 * its ghost phase and the colour.
 */
#include "game/weapons/arc.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/ghost_state.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

namespace {

void pull(engine::GameObject* o, engine::Vec2 force) {
    if (!o) return;
    if (auto* body = o->getComponent<engine::Rigidbody2D>()) body->addForce(force);
}

}  // namespace

void Arc::firearmStart() {
    // The arrows are the round's spare arrows when the scene gave none.
    if (SuperBullet.empty())
        if (weaponChoose* wc = scene().findObjectOfType<weaponChoose>(true))
            SuperBullet = PlayerOneOrTwo ? wc->FlecheRouge : wc->FlecheBLeu;
    if (BrasCorrection)
        if (auto* hinge = BrasCorrection->getComponent<engine::HingeJoint2D>()) {
            // Limits this narrow hold the bow almost rigid against the hand it is pinned to.
            hinge->setUseLimits(true);
            hinge->setLimits({-1, 1});
        }
    findArms();
}

void Arc::findArms() {
    // Looked up by name, so that a rebuilt fighter is found again.
    engine::GameObject* root = PlayerParent.get();
    if (!root) return;
    const std::string d = PlayerOneOrTwo ? " d" : "";
    // Only null references are looked up, so a part that is still alive is kept. The forearms take
    // the " d" suffix for one side, while the hand is told apart as "bout2" or "bout".
    if (!AvantBras) AvantBras = root->findChild("Avant Bras 2" + d);
    if (!AvantBras2) AvantBras2 = root->findChild("Avant Bras" + d);
    if (!Bras) Bras = root->findChild(PlayerOneOrTwo ? "bout2" : "bout");
}

engine::Vec2 Arc::drawPoint() const {
    // The drawing hand is the lower end of the drawing forearm.
    const engine::GameObject* fore = AvantBras.get();
    if (!fore) return Bras ? Bras->transform().position().xy() : transform().position().xy();
    float half = 0;
    // For a capsule of 0.4 by 1.2 this gives (1.2 - 0.2) / 2 = 0.5, a little inside the tip at
    // 0.6; without a capsule the point is the forearm's centre.
    if (auto* cap = fore->getComponent<engine::CapsuleCollider2D>()) half = (cap->size().y - cap->size().x * 0.5f) / 2;
    return fore->transform().transformPoint({0, -half});
}

void Arc::fixedUpdate() {
    countAndAim();
    // A dash sets this to 200. Falling by 1 per step, it ends the ghost at 140, 60 steps later,
    // and lets the gesture be tested again at -1, 201 steps later.
    CooldownUlt -= 1;
    if (!AvantBras || !Bras) findArms();

    if (CooldownUlt == kGhostEndsAt && PlayerParent)
        GhostState::restore(*PlayerParent, PlayerOneOrTwo, gManag.get(), false);
    if (CooldownUlt < 0) paint(gunsprite.get(), isBlue ? kSky : kRed);
    if (Cooldown <= kFreeUntil) setConstraints(engine::RigidbodyConstraints2D::None);

    // Drawing: the bow goes forward, the string hand back.
    if (Cooldown <= 0 && direction.length() > kArmLength) {
        // For a direction of (1, 0) the three forces are (-100, 20), about (33.3, 13.3) and (25,
        // 10); the added y gives the arms some lift.
        pull(AvantBras.get(), (engine::Vec2{0, 0.2f} - direction) * 100);
        pull(Bras.get(), (direction + engine::Vec2{0, 0.4f}) * (100.0f / 3));
        pull(AvantBras2.get(), (direction + engine::Vec2{0, 0.4f}) * 25);
    }

    if (CooldownUlt < 0) testGesture();
    if (takeFlick()) {
        play(PowerAbilityBigShot);
        paint(gunsprite.get(), kBlack);
        CooldownUlt = kDashCooldown;
        if (PlayerParent) GhostState::enter(*PlayerParent, GhostState::kAlpha, false);
        if (Corps)
            if (auto* torso = Corps->getComponent<engine::Rigidbody2D>())
                torso->addForce(Power * dash, engine::ForceMode2D::Impulse);
    }

    if (aiming()) {
        if (CoolDownShoot == kDrawSoundAt) play(PowerAbility);
        if (CoolDownShoot >= kShotEvery) {
            // Reset before looking for an arrow, so with none free a whole new count of 50 passes
            // before the next try.
            CoolDownShoot = 0;
            if (engine::GameObject* a = WeaponPool::firstFree(SuperBullet)) {
                // Keeps the arms from drawing for a while, since the forces above need Cooldown at
                // 0 or below.
                Cooldown = kShotRecovery;
                shoot(*a, Speed, kArrowScale, 0, kArrowForward, true);
                setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
            }
        }
    }
}

// The test that bends the string must stay the same as the drawing test in fixedUpdate, or string
// and arms would disagree.
void Arc::lateUpdate() {
    engine::LineRenderer* line = ArcFil.get();
    if (!line || Cooldown >= kShotEvery || !AttachFil1 || !AttachFil2) return;
    if (line->positionCount() != 3) line->setPositionCount(3);
    const engine::Vec2 a = AttachFil1->transform().position().xy();
    const engine::Vec2 b = AttachFil2->transform().position().xy();
    line->setPosition(0, {a, -2});
    // A placeholder: the middle point is set below, either to the drawing hand or halfway between
    // the ends, which makes the string straight.
    line->setPosition(1, {a, -2});
    line->setPosition(2, {b, -2});
    // Drawn back to the string hand.
    if (Cooldown <= 0 && direction.length() > kArmLength) line->setPosition(1, {drawPoint(), -2});
    else line->setPosition(1, {(a + b) * 0.5f, -2});
}

void Arc::inspect(engine::Inspector& in) {
    inspectFirearm(in);
    for (std::size_t i = 0; i < SuperBullet.size(); ++i)
        in.field(("SuperBullet[" + std::to_string(i) + "]").c_str(), SuperBullet[i]);
    in.field("SecondBrasDirection", SecondBrasDirection);
    in.field("CooldownUlt", CooldownUlt);
    in.field("speedDep", speedDep);
    in.field("AvantBras", AvantBras);
    in.field("AvantBras2", AvantBras2);
    in.field("Bras", Bras);
    in.field("BrasCorrection", BrasCorrection);
    in.field("AttachFil1", AttachFil1);
    in.field("AttachFil2", AttachFil2);
    in.field("ArcFil", ArcFil);
    in.field("PlayerParent", PlayerParent);
    in.field("Corps", Corps);
    in.field("dash", dash);
}

void Arc::addToWeapons() {
    WeaponRegistry::add("Arc", [](const WeaponBuild& b) -> WeaponBase* {
        auto& w = b.object.addComponent<Arc>();
        setUp(w, b);
        const WeaponKit& kit = b.kit;
        const DataNode t = WeaponKit::tuningOf(b.entry);
        w.dash = t.number("dash", w.dash);
        w.Corps = kit.part("Corps" + kit.suffix());
        w.BrasCorrection = b.object;  // its pin to the hand
        auto end = [&](const char* name, engine::Vec2 at) -> engine::GameObject& {
            engine::GameObject& o = kit.scene.createObject(name, &b.object);
            o.transform().setLocalPosition(engine::Vec3{kit.mirror(at), 0});
            return o;
        };
        w.AttachFil1 = end("AttachFil1", t.vec2("stringStart"));
        w.AttachFil2 = end("AttachFil2", t.vec2("stringEnd"));
        auto& line = w.AttachFil1->addComponent<engine::LineRenderer>();
        // Needed because lateUpdate writes world positions, which the bow's own transform must not
        // shift again.
        line.useWorldSpace = true;
        line.setPositionCount(3);
        line.startWidth = line.endWidth = 0.05f;
        line.startColor = line.endColor = engine::Color::rgb(244, 244, 244);
        line.sortingOrder = 11;
        w.ArcFil = line;
        return &w;
    });
}

}  // namespace game
