/*
 * Collisions drive two step counters that fixedUpdate runs down: invincib, which holds the part on
 * the intangible layer, and Desactive, which delays hiding a limp chaser. Weapon hits also add
 * stun to both torso halves. For a chaser's part, the enabled state of FollowPlayer1 tells whether
 * it is still active, and both scoring and hurting players depend on it. onDisable puts back the
 * controllers and pose, so the chaser can be enabled again.
 */
#include "game/fighter/skinad.h"

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/explsion_active_knock_back.h"
#include "game/fighter/hit_sounds.h"
#include "game/fighter/jambe.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"

namespace game {

namespace {

// A torso part of this part's own fighter first (several ragdolls share the names in survival),
// else the first one in the scene.
engine::GameObject* torsoPart(const engine::GameObject& part, const char* name) {
    const engine::GameObject* root = &part;
    while (root->parent()) root = root->parent();
    if (engine::GameObject* own = root->findChild(name)) return own;
    return part.scene().find(name);
}

// Recurses through the children, so the object and its whole subtree end up on the layer.
void setLayerBelow(engine::GameObject& o, int layer) {
    o.setLayer(layer);
    for (engine::GameObject* c : o.children()) setLayerBelow(*c, layer);
}

// Unset references are skipped, so a part need not have every controller assigned.
template <class T>
void enable(engine::Ref<T>& c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

// Fills only references left empty, taking the shared manager instance first and the object named
// "GameManager" as a fallback. SkinChoose is filled after gManag because it copies it.
void skinad::awake() {
    if (!gManag) gManag = Skirmish::GameManager::instance;
    if (!gManag) {
        if (engine::GameObject* gm = scene().find("GameManager")) gManag = gm->getComponent<Skirmish::GameManager>();
    }
    if (!SkinChoose) SkinChoose = gManag;
    if (!Manager) Manager = scene().find("GameManager");
}

// Records the local height that onDisable puts back, and moves the chaser to layer 11, one of the
// two layers onCollisionEnter2D counts as a fighter.
void skinad::onEnable() {
    if (!AiPart) return;
    hauteur = transform().localPosition().y;
    if (AIParent) setLayerBelow(*AIParent, 11);
}

void skinad::start() {
    if (!source) source = hitSoundSource(scene());
    // Kept so that fixedUpdate can return the part here once its intangibility ends.
    layer = gameObject().layer();
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
        // A chaser's part with Player1 set is black whatever skin colours were chosen; without a
        // manager the other parts keep the colour they had.
        if (AiPart && Player1) sprite->color = engine::Color::black();
        else if (Skirmish::GameManager* gm = SkinChoose.get()) sprite->color = Player1 ? gm->skinColor2 : gm->skinColor;
    }
    if (!Corps1) Corps1 = torsoPart(gameObject(), Player1 ? "Corps d" : "Corps");
    if (!Corps2) Corps2 = torsoPart(gameObject(), Player1 ? "Corps 2 d" : "Corps 2");
}

void skinad::fixedUpdate() {
    // The counter rests at -1. The layer is put back on the step that reaches 0, and the following
    // step takes it to -1, so the restore happens once per countdown.
    if (invincib >= 0) {
        invincib -= 1;
        if (invincib == 0) {
            Skirmish::GameManager* gm = gManag.get();
            const bool twoPlayerSurvival = gm && gm->Survival && gm->TwoPlayerSurvival;
            // In two-player survival a player's part returns to layer 8 instead of its starting
            // layer; a chaser's part always gets its own layer back.
            gameObject().setLayer(!AiPart && twoPlayerSurvival ? 8 : layer);
        }
    }
    // Values below 1 mean no countdown is running, so the body is hidden only on the step from 1
    // to 0.
    if (Desactive >= 1) {
        Desactive -= 1;
        if (Desactive == 0 && AIAllBody) AIAllBody->setActive(false);
    }
}

// Undoes goLimp and cancels a pending hide, so the next activation starts with working
// controllers, at the recorded height and without rotation.
void skinad::onDisable() {
    if (!AiPart) return;
    enable(FollowPlayer1, true);
    enable(corpsCode1, true);
    enable(corpsCode2, true);
    enable(PiedCode1, true);
    enable(PiedCode2, true);
    enable(JambeCode1, true);
    enable(JambeCode2, true);
    Desactive = -5;
    transform().setLocalPosition({0, hauteur, 0});
    transform().setLocalRotation(0);
    if (BoutAi) {
        BoutAi->transform().setLocalPosition({0, 1.5f, 0});
        BoutAi->transform().setLocalRotation(0);
    }
}

bool skinad::steeringOn() const { return FollowPlayer1 && FollowPlayer1->enabled(); }

void skinad::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;

    // Contacts add up faster than fixedUpdate drains them: from rest at -1, four in quick
    // succession give 19, 39, 59 and 79, and the fourth passes 70. The part then stays intangible
    // for 79 steps, longer if more contacts arrive.
    if (other->layer() == 8 || other->layer() == 11) {
        invincib += kContactCharge;
        if (invincib >= kIntangibleAt) gameObject().setLayer(kIntangibleLayer);
    }

    if (other->compareTag("arme")) {
        const float hitSpeed = collision.relativeVelocity.length();
        // Both torso halves are stunned, whichever part was struck; equil keeps the last balance
        // found.
        for (engine::Ref<engine::GameObject>* torso : {&Corps1, &Corps2}) {
            if (!*torso) continue;
            if (auto* balance = (*torso)->getComponent<Equilibre>()) {
                equil = balance;
                // Stun accumulates over hits: a strike at speed 10 adds 130.
                balance->stun += 3 * hitSpeed + 100;
            }
        }
        // goLimp switches the steering off, so further hits on a limp chaser neither score again
        // nor restart the countdown to hiding.
        if (AiPart && hitSpeed > ImpactPower && steeringOn()) {
            goLimp();
            // The bonus goes to the first player's record, and only while that player has health
            // left.
            if (barre* first = JoueurVIe.get(); first && first->Hp > 0) first->TimeRecord += 1 + BonusScore;
        }
    }

    // Tested after the weapon branch on purpose: a hit that has just made the chaser limp no
    // longer hurts the player.
    if (AiPart && steeringOn() && other->layer() == 8 && other->name() != "Slice Teleportation") chaserTouch(collision);
}

// Switches off steering, balance, feet and legs together, then gives fixedUpdate 100 steps before
// it hides the body.
void skinad::goLimp() {
    enable(FollowPlayer1, false);
    enable(corpsCode1, false);
    enable(corpsCode2, false);
    enable(PiedCode1, false);
    enable(PiedCode2, false);
    enable(JambeCode1, false);
    enable(JambeCode2, false);
    Desactive = 100;
}

// The touched part's direct parent decides who loses health, so the name must be on the object
// immediately above it. Damage applies on every call; the burst below needs a draw of 2 out of 0
// to 3.
void skinad::chaserTouch(const engine::Collision2D& collision) {
    const engine::GameObject* parent = collision.gameObject->parent();
    const std::string_view parentName = parent ? std::string_view(parent->name()) : std::string_view();
    if (parentName == "Perso" && JoueurVIe) JoueurVIe->hurt(kChaserTouchDamage);
    if (parentName == "Perso 2" && scene().find("Perso 2") && JoueurVIe2) JoueurVIe2->hurt(kChaserTouchDamage);

    randomFrappe = engine::Random::rangeInclusive(0, 3);
    if (randomFrappe != 2) return;
    std::vector<explsionActiveKnockBack*> bursts;
    for (const engine::ContactPoint2D& point : collision.contacts()) {
        // The scene search waits for the first contact point and its result is reused for the
        // later ones.
        if (bursts.empty()) bursts = scene().findObjectsOfType<explsionActiveKnockBack>(true);
        for (explsionActiveKnockBack* burst : bursts) {
            engine::GameObject& o = burst->gameObject();
            if (o.name() == "explosion (2)") {
                // Moves the burst to the contact point but keeps its own depth.
                o.transform().setPosition({point.point, o.transform().position().z});
                // Switching off and on restarts an object that is already active; setActive(true)
                // alone would change nothing.
                o.setActive(false);
                o.setActive(true);
                if (engine::GameObject* field = scene().find("RedKnockback2")) {
                    if (auto* effector = field->getComponent<engine::PointEffector2D>()) effector->forceMagnitude = 1000;
                }
            }
            playOneOf(source.get(), CoupStickman1, CoupStickman2, CoupStickman3);
        }
    }
}

void skinad::inspect(engine::Inspector& in) {
    in.field("SkinChoose", SkinChoose);
    in.field("Player1", Player1);
    in.field("layer", layer);
    in.field("invincib", invincib);
    in.field("equil", equil);
    in.field("Corps1", Corps1);
    in.field("Corps2", Corps2);
    in.field("FollowPlayer1", FollowPlayer1);
    in.field("AiPart", AiPart);
    in.field("AIParent", AIParent);
    in.field("corpsCode1", corpsCode1);
    in.field("corpsCode2", corpsCode2);
    in.field("PiedCode1", PiedCode1);
    in.field("PiedCode2", PiedCode2);
    in.field("JambeCode1", JambeCode1);
    in.field("JambeCode2", JambeCode2);
    in.field("Desactive", Desactive);
    in.field("AIAllBody", AIAllBody);
    in.field("BoutAi", BoutAi);
    in.field("hauteur", hauteur);
    in.field("JoueurVIe", JoueurVIe);
    in.field("JoueurVIe2", JoueurVIe2);
    in.field("ImpactPower", ImpactPower);
    in.field("source", source);
    in.field("CoupStickman1", CoupStickman1);
    in.field("CoupStickman2", CoupStickman2);
    in.field("CoupStickman3", CoupStickman3);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
    in.field("randomFrappe", randomFrappe);
    in.field("BonusScore", BonusScore);
}

}  // namespace game
