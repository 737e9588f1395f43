/*
 * Turns a weapon part's contacts into damage, pushes, sounds and a hit effect. A contact passes
 * the optional side filter, gets a strength from the part's speed, may shake the view and take
 * health, and then goes to the branch for the tag of what was struck. Two step counters gate this:
 * TimeCollision the shake and the damage, TimeReCollision all that follows. Both are started at
 * the end of a fully handled contact, so a return before that point leaves them as they were.
 */
#include "game/fighter/collision_weapon.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/duel_camera.h"
#include "game/fighter/hit_sounds.h"
#include "game/fighter/player_direction.h"

namespace game {

namespace {

// Unit vector of a 3D offset; the weapon part's depth counts, as the part sits off the
// contact plane.
engine::Vec2 unitTowards(engine::Vec2 point, engine::Vec3 from) {
    // Depth lengthens the offset and so weakens the flat push: a contact 3 units to the side with
    // a depth of 4 gives length 5 and a result of (0.6, 0), not (1, 0).
    engine::Vec3 d{point.x - from.x, point.y - from.y, -from.z};
    float len = d.length();
    // Avoids a division by zero when the contact lies on the part itself.
    if (len < 1e-5f) return {0, 0};
    return {d.x / len, d.y / len};
}

}  // namespace

// Speed 8 gives 80; from speed 20 upwards the value stays at 200.
float CollisionWeapon::strikeValue(float speed) { return std::min(10.0f * speed, 200.0f); }

void CollisionWeapon::awake() {
    Membre = getComponent<engine::Rigidbody2D>();
    if (!gManag) {
        gManag = Skirmish::GameManager::instance;
        if (!gManag) {
            if (engine::GameObject* gm = scene().find("GameManager")) gManag = gm->getComponent<Skirmish::GameManager>();
        }
    }
    if (!Manager) Manager = scene().find("GameManager");
}

void CollisionWeapon::onEnable() {
    Membre = getComponent<engine::Rigidbody2D>();
    // Below zero means ready, so the first contact after enabling counts in full.
    TimeReCollision = -1;
    TimeCollision = -1;
}

void CollisionWeapon::start() {
    if (!source) source = hitSoundSource(scene());
}

void CollisionWeapon::fixedUpdate() {
    if (source && gManag) source->volume = gManag->Volume;
    // Started at 5 and 10, the counters fall below zero after 6 and 11 steps. In between, a new
    // contact can cost health but gives no push or sound.
    TimeCollision -= 1;
    TimeReCollision -= 1;
}

void CollisionWeapon::onCollisionEnter2D(const engine::Collision2D& hit) {
    engine::GameObject* other = hit.gameObject;
    if (!other) return;
    if (AttackOnlyEnnemy) {
        // With the filter on, a part marked neither blue nor red reacts to nothing.
        bool reacts = (BlueObject && other->layer() == 11) || (RedObject && other->layer() == 8);
        if (!reacts) return;
    }

    float b = strikeValue(Membre ? Membre->velocity().length() : 0.0f);
    // A hard blow to a body shakes the view a little.
    if (b >= kBigHit && TimeCollision < 0 && (other->compareTag("pointfaible") || other->compareTag("tete")))
        if (cameraDualJoystick* view = cameraDualJoystick::main()) view->shake(0.12f + 0.002f * (b - kBigHit));

    const bool weakPoint = other->compareTag("pointfaible");
    const bool limb = other->compareTag("membre");
    const bool head = other->compareTag("tete");
    if (TimeCollision < 0) {
        // Damage depends on the part struck, not on speed: a DAMAGE of 0.3 costs 0.2 at a weak
        // point, 0.15 on a limb and 0.25 on the head.
        if (barre* bar = AutreJoueur.get()) {
            if (weakPoint) bar->hurt(DAMAGE / 1.5f);
            if (limb) bar->hurt(DAMAGE * 0.5f);
            if (head) bar->hurt(DAMAGE / 1.2f);
        }
    }
    if (TimeReCollision >= 0) return;

    engine::Rigidbody2D* struck = hit.rigidbody;
    if (struck) rbAutreCollider = struck;
    const engine::Vec3 position = transform().position();
    const engine::Vec2 here = position.xy();
    auto push = [&](engine::Vec2 force) {
        if (struck) struck->addForce(force);
    };

    if (other->compareTag("arme")) {
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            // The strength carries over from one contact point to the next. Starting at 20, the
            // first point gives 50 and a stun of 10, the second 80 and a stun of 25. The cap of 80
            // comes after the stun is set, so it limits the push and not that stun; the last
            // point's stun is the one that remains.
            b += 30;
            if (PlayerBout) {
                if (auto* dir = PlayerBout->getComponent<PlayerDirection>()) dir->stunBras = (b - 30) * 0.5f;
            }
            b = std::min(b, 80.0f);
            if (b > 15) retriggerEffect(c.point);
            push(unitTowards(c.point, position) * (b * chocpowerWeapon));
            playOneOf(source.get(), CoupArme, CoupArme2, CoupArme3);
        }
    }
    if (weakPoint) {
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            playOneOf(source.get(), CoupStickman1, CoupStickman2, CoupStickman3);
            // Averaging narrows the gap between soft and hard blows: 0 becomes about 42 and 200
            // about 108. Further points draw the value towards 62.5.
            b = (b + 125) / 3;
            if (b > 5) retriggerEffect(c.point);
            // The offset is not normalised here, unlike in the weapon branch, so a contact farther
            // from this part's position pushes harder.
            push((c.point - here) * (b * chocpowerSmallMember));
        }
    }
    if (limb) {
        const bool twoPlayerSurvival = gManag && gManag->Survival && gManag->TwoPlayerSurvival;
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            playOneOf(source.get(), CoupStickman1, CoupStickman2, CoupStickman3);
            // Limbs take the weakest blow: 20 becomes about 17, and anything from 90 up is held at
            // 40.
            b = std::min((b + 30) / 3, 40.0f);
            if (b > 5) retriggerEffect(c.point);
            push((c.point - here) * (b * chocpowerMember));
            if (!twoPlayerSurvival && CorpsDeAutreStick) {
                // A limb hit also moves the linked body, 1.5 times as hard as the limb, except in
                // two-player survival.
                CorpsDeAutreStick->addForce((c.point - here) * (b * chocpowerMember * 1.5f));
            }
        }
    }
    if (head) {
        for (const engine::ContactPoint2D& c : hit.contacts()) {
            playOneOf(source.get(), CoupStickman1, CoupStickman2, CoupStickman3);
            // The largest constant of the three body branches: a strength of 100 becomes about 83,
            // against 75 at a weak point and 40 on a limb.
            b = (b + 150) / 3;
            if (b > 5) retriggerEffect(c.point);
            push((c.point - here) * (b * chocpowerTete));
        }
    }

    // Reached for untagged objects too, so brushing against scenery that passes the filter also
    // starts both waits.
    TimeReCollision = 10;
    TimeCollision = 5;
}

void CollisionWeapon::retriggerEffect(engine::Vec2 point) {
    engine::GameObject* fx = collision.get();
    // An effect that is still showing is left where it is, so with several contact points the
    // first one places it. It can play again only after something has deactivated it.
    if (!fx || fx->activeSelf()) return;
    fx->transform().setPosition({point, fx->transform().position().z});
    fx->setActive(true);
}

void CollisionWeapon::inspect(engine::Inspector& in) {
    in.field("AttackOnlyEnnemy", AttackOnlyEnnemy);
    in.field("BlueObject", BlueObject);
    in.field("RedObject", RedObject);
    in.field("collision", collision);
    in.field("rbAutreCollider", rbAutreCollider);
    in.field("Membre", Membre);
    in.field("chocpowerWeapon", chocpowerWeapon);
    in.field("chocpowerTete", chocpowerTete);
    in.field("chocpowerMember", chocpowerMember);
    in.field("chocpowerSmallMember", chocpowerSmallMember);
    in.field("TimeReCollision", TimeReCollision);
    in.field("DirPlayer", DirPlayer);
    in.field("PlayerBout", PlayerBout);
    in.field("CorpsDeAutreStick", CorpsDeAutreStick);
    in.field("attenuation", attenuation);
    in.field("AutreJoueur", AutreJoueur);
    in.field("DAMAGE", DAMAGE);
    in.field("TimeCollision", TimeCollision);
    in.field("source", source);
    in.field("CoupArme", CoupArme);
    in.field("CoupArme2", CoupArme2);
    in.field("CoupArme3", CoupArme3);
    in.field("CoupStickman1", CoupStickman1);
    in.field("CoupStickman2", CoupStickman2);
    in.field("CoupStickman3", CoupStickman3);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

}  // namespace game
