/*
 * Carries an ink blob from flight to one of three ends, tracked in state: a hit leads to a tether
 * or a bar, a timeout to a crate. For a bar or crate, makeSolid fills the line between brush tip
 * and far end from the Solid pool and the blob switches itself off; for a tether it stays active
 * but hidden, dragging what it holds until it is switched off. onEnable and onDisable make the
 * blob reusable: one restores what hide took away, the other releases the tether.
 */
#include "game/weapons/encre.h"

#include "game/fighter/hit_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/solid_encre.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"

namespace game {

namespace {

// A solid never gets a length of nothing: a shape without area has no mass to speak of.
constexpr float kShortestSolid = 0.1f;

// kSceneryB counts here too, so a body on that layer can be tethered, while kSceneryA is left to
// the bar branch.
bool onFighterOrWeaponLayer(int layer) {
    switch (layer) {
        case WeaponLayers::kBlueBody:
        case WeaponLayers::kBlueWeapon:
        case WeaponLayers::kRedBody:
        case WeaponLayers::kRedWeapon:
        case WeaponLayers::kSceneryB:
        case WeaponLayers::kBlueLeap:
        case WeaponLayers::kRedLeap:
            return true;
        default:
            return false;
    }
}

}  // namespace

engine::DistanceJoint2D* Encre::tether() const {
    return Pinceau ? Pinceau->getComponent<engine::DistanceJoint2D>() : nullptr;
}

void Encre::start() {
    TraitEncre = getComponent<engine::LineRenderer>();
    if (!source) source = effectsSource(scene());
}

// Colliders and sprite come back on because hide may have switched them off in an earlier use, and
// the far end is the blob itself until something is tethered.
void Encre::onEnable() {
    for (engine::Collider2D* c : gameObject().getComponents<engine::Collider2D>()) c->setEnabled(true);
    if (auto* sr = getComponent<engine::SpriteRenderer>()) sr->setEnabled(true);
    if (engine::DistanceJoint2D* joint = tether()) {
        joint->setEnabled(false);
        joint->setConnectedBody(nullptr);
    }
    traitFin = gameObject();
    state = Flying;
    count = 0;
    Col = false;
}

// The joint is let go here rather than where the blob is switched off, so that any way of
// switching it off frees the held body.
void Encre::onDisable() {
    if (state == Tethered) {
        if (engine::DistanceJoint2D* joint = tether()) {
            joint->setEnabled(false);
            joint->setConnectedBody(nullptr);
        }
        CorpsGrab = nullptr;
    }
    count = 0;
    Col = false;
}

void Encre::hide() {
    for (engine::Collider2D* c : gameObject().getComponents<engine::Collider2D>()) c->setEnabled(false);
    if (auto* sr = getComponent<engine::SpriteRenderer>()) sr->setEnabled(false);
}

void Encre::play(const std::string& clip) {
    playClip(source.get(), clip);
}

engine::GameObject* Encre::makeSolid(int constraints, bool crate, engine::Color color, const char* tag, int life) {
    engine::GameObject* o = WeaponPool::firstFree(Solid);
    if (!o || !traitFin || !encreOrigin) return nullptr;
    const engine::Vec2 far = traitFin->transform().position().xy();
    const engine::Vec2 tip = encreOrigin->transform().position().xy();
    const engine::Vec2 d = far - tip;
    // With the tip at (0, 0), the far end at (3, 4) and angleRot 0, the solid is centred at (1.5,
    // 2), turned about 53.1 degrees and scaled to 5 along its own x.
    const float angle = std::atan2(d.y, d.x) * engine::kRadToDeg - angleRot;
    WeaponPool::place(*o, (far + tip) * 0.5f, angle);
    o->transform().setLocalScale({std::max(d.length(), kShortestSolid), 1, 1});
    if (auto* body = o->getComponent<engine::Rigidbody2D>()) body->setConstraints(constraints);
    auto* solid = o->getComponent<solidEncre>();
    if (solid) {
        // The same pooled object serves as crate or bar, so both looks are set each time, undoing
        // its last use.
        solid->setEnabled(crate);
        if (solid->Box) solid->Box->setEnabled(crate);
        if (solid->barAcier) solid->barAcier->setEnabled(!crate);
        if (solid->Box) solid->Box->color = color;
        if (solid->barAcier) solid->barAcier->color = color;
    }
    o->setTag(tag);
    o->setActive(true);
    if (auto* lifetime = o->getComponent<DestroyInTime>()) lifetime->time = life;
    return o;
}

void Encre::fixedUpdate() {
    // The value before counting: 0 on the first step, so the crate comes on the 30th step after
    // switch-on.
    const int was = count;
    count += 1;
    if (was == kCrateAfter && state == Flying) {
        state = Crate;
        Col = true;
        hide();
        play(PowerAbilityCaisse);
        makeSolid(engine::RigidbodyConstraints2D::None, true, Isblue ? WeaponBase::kCyan : WeaponBase::kYellow, "arme",
                  kCrateLife);
        gameObject().setActive(false);
        return;
    }
    if (state != Tethered) return;
    // What is held may be gone or switched off; switching the blob off then frees the joint
    // through onDisable.
    if (!traitFin || !traitFin->activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    // The owner's stick drags the tethered body, harder the longer the tether.
    if (CorpsGrab && Dir) CorpsGrab->addForce(Dir->direction * (Dist / 7 * 100));
}

void Encre::lateUpdate() {
    if (!TraitEncre || !encreOrigin || !traitFin) return;
    if (TraitEncre->positionCount() < 2) TraitEncre->setPositionCount(2);
    TraitEncre->setPosition(0, engine::Vec3{encreOrigin->transform().position().xy(), 0});
    TraitEncre->setPosition(1, engine::Vec3{traitFin->transform().position().xy(), 0});
}

void Encre::onCollisionEnter2D(const engine::Collision2D& hit) {
    // Col marks a blob that has already met its end; contacts while count is below 4 are ignored.
    if (Col || count < kFirstContact || state == Crate || !hit.gameObject) return;
    engine::GameObject& o = *hit.gameObject;
    if (!onFighterOrWeaponLayer(o.layer())) {
        // Plain scenery props let the ink fly on.
        if (o.compareTag("Untagged") && o.layer() == WeaponLayers::kSceneryA) return;
        state = WallBar;
        Col = true;
        hide();
        play(PowerAbilitySolid);
        makeSolid(engine::RigidbodyConstraints2D::FreezeAll, false, engine::Color::black(), "rebond", kBarLife);
        gameObject().setActive(false);
        return;
    }
    // Without a tether the state stays Flying, so the blob may still connect later or become a
    // crate.
    if (o.getComponent<Encre>() || !hit.rigidbody || !encreOrigin) return;
    play(PowerAbilityLink);
    state = Tethered;
    hide();
    if (engine::DistanceJoint2D* joint = tether()) {
        // The body is set before the joint is switched on, so the joint does not start without
        // one.
        joint->setConnectedBody(hit.rigidbody);
        joint->setEnabled(true);
    }
    CorpsGrab = hit.rigidbody;
    traitFin = hit.rigidbody->gameObject();
    const float distance =
        (transform().position().xy() - encreOrigin->transform().position().xy()).length();
    // A tether 5.8 long lowers time by 2 * 5 = 10.
    if (auto* lifetime = getComponent<DestroyInTime>()) lifetime->time -= 2 * static_cast<int>(std::floor(distance));
    Col = true;
    // Fixed at the hit: 7 gives a pull of 100 per unit of stick, 3.5 gives 50, however the
    // distance changes later.
    Dist = distance;
}

void Encre::inspect(engine::Inspector& in) {
    in.field("TraitEncre", TraitEncre);
    in.field("encreOrigin", encreOrigin);
    in.field("traitFin", traitFin);
    in.field("state", state);
    in.field("count", count);
    in.field("Pinceau", Pinceau);
    for (std::size_t i = 0; i < Solid.size(); ++i) in.field(("Solid[" + std::to_string(i) + "]").c_str(), Solid[i]);
    in.field("Isblue", Isblue);
    in.field("angleRot", angleRot);
    in.field("CorpsGrab", CorpsGrab);
    in.field("Dist", Dist);
    in.field("Dir", Dir);
    in.field("Col", Col);
    in.field("bloc", bloc);
    in.field("source", source);
    in.field("PowerAbilityLink", PowerAbilityLink);
    in.field("PowerAbilitySolid", PowerAbilitySolid);
    in.field("PowerAbilityCaisse", PowerAbilityCaisse);
}

}  // namespace game
