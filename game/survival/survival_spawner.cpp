/*
 * Keeps a pool of enemy ragdolls and sends them at the players at shrinking intervals. start
 * resolves the life bars, fills the pool through buildChaser, wires the chasers to the bars and
 * lists their bodies and torsos. After that fixedUpdate takes back chasers that are too far away
 * and counts nextFire down to the next send, which wakes a free one beside a player. pool_,
 * bodies_ and torsos_ share one index, so they must grow together and keep their order.
 */
#include "game/survival/survival_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/hazard_kit.h"
#include "game/core/game_manager.h"
#include "game/fighter/ai_hp.h"
#include "game/fighter/barre.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/jambe.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skin_marker.h"
#include "game/fighter/skinad.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/survival/survival_run.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kChaserOutline = Color::rgb(235, 60, 60);

// Leaves the root's own name alone and suffixes what lies under it, at any depth: "Corps d"
// becomes "Corps d Ai", so send and fixedUpdate, which search for "Corps d", do not take a chaser
// for the partner.
void renameBelow(GameObject& o) {
    for (GameObject* c : o.children()) {
        c->setName(c->name() + " Ai");
        renameBelow(*c);
    }
}

// Crossed-out eyes, shown once the chaser is struck down.
GameObject& deadEyes(engine::Scene& s, GameObject& head) {
    GameObject& eyes = s.createObject("Yeux mort", &head);
    engine::Sprite look;
    for (float ex : {0.06f, 0.28f})
        for (float turn : {45.0f, -45.0f}) {
            engine::SpritePart bar;
            bar.shape = engine::SpriteShape::RoundedBox;
            bar.size = {0.24f, 0.06f};
            bar.cornerRadius = 0.03f;
            bar.offset = {ex, 0.05f};
            bar.rotation = turn;
            bar.color = Color::white();
            bar.tinted = false;
            bar.detail = true;
            look.add(bar);
        }
    eyes.addComponent<engine::SpriteRenderer>(std::move(look)).sortingOrder = 7;
    eyes.setActive(false);
    return eyes;
}

}  // namespace

// Static and handed to fillPool as the builder, so it sets only what lies inside the ragdoll; the
// scene's bars are added later by wire.
GameObject& SurvivalSpawner::buildChaser(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    GameObject& root = buildFighter(s, true, {0, 0}, kChaserTuning);
    root.setName("Chaser");
    root.setTag(SurvivalRun::kEraseTag);
    // Must come before the look-ups below, which use the suffixed names.
    renameBelow(root);

    GameObject* chest = root.findChild("Corps d Ai");
    GameObject* hips = root.findChild("Corps 2 d Ai");
    GameObject* head = root.findChild("Tete (3) Ai");
    GameObject* hand = root.findChild("bout2 Ai");
    auto* steer = hand ? hand->getComponent<PlayerDirection>() : nullptr;
    if (steer) {
        steer->AiMaster = true;
        steer->IsHuman = false;
    }
    if (hand) {
        // The hand it reaches out with is what bites, and what a weapon strikes it down by.
        hand->addComponent<engine::CircleCollider2D>().setRadius(kBiteRadius);
        auto& life = hand->addComponent<Ai_HP>();
        life.MouvementAi = steer;
        if (head) {
            life.yeuxNormal = head->findChild("Yeux Ai");
            life.yeuxMort = deadEyes(s, *head);
        }
    }
    std::vector<Pied*> feet = root.getComponentsInChildren<Pied>(true);
    std::vector<Jambe*> legs = root.getComponentsInChildren<Jambe>(true);
    for (skinad* part : root.getComponentsInChildren<skinad>(true)) {
        part->AiPart = true;
        part->AIParent = root;
        part->AIAllBody = root;
        part->BoutAi = hand;
        part->FollowPlayer1 = steer;
        part->Corps1 = chest;
        part->Corps2 = hips;
        if (chest) part->corpsCode1 = chest->getComponent<Equilibre>();
        if (hips) part->corpsCode2 = hips->getComponent<Equilibre>();
        // The pairs are filled only when exactly two were found; otherwise these fields keep their
        // defaults.
        if (feet.size() == 2) part->PiedCode1 = feet[0], part->PiedCode2 = feet[1];
        if (legs.size() == 2) part->JambeCode1 = legs[0], part->JambeCode2 = legs[1];
        // A blow to the head that drops a chaser is worth a second point.
        if (&part->gameObject() == head) part->BonusScore = 1;
    }
    // Black figures rimmed in red: enemies read apart from the players at a glance.
    for (Articulation* rim : root.getComponentsInChildren<Articulation>(true))
        if (auto* r = rim->getComponent<engine::SpriteRenderer>()) r->color = kChaserOutline;
    return root;
}

// Needs the scene's bars, so start calls it once the pool is filled. A chaser without MouvementAi
// simply gets no speed here.
void SurvivalSpawner::wire(GameObject& chaser) {
    engine::Scene& s = scene();
    barre* first = SurvivalRun::bar(s, SurvivalRun::kFirstBar);
    barre* second = SurvivalRun::bar(s, SurvivalRun::kSecondBar);
    for (skinad* part : chaser.getComponentsInChildren<skinad>(true)) {
        part->JoueurVIe = first;
        part->JoueurVIe2 = second;
    }
    for (Ai_HP* life : chaser.getComponentsInChildren<Ai_HP>(true)) {
        life->JoueurVIe = first;
        if (PlayerDirection* steer = life->MouvementAi.get()) steer->speed = firstSpeed;
    }
}

void SurvivalSpawner::start() {
    firstBar_ = SurvivalRun::bar(scene(), SurvivalRun::kFirstBar);
    secondBar_ = SurvivalRun::bar(scene(), SurvivalRun::kSecondBar);
    const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    if (secondBar_ && !(gm && gm->TwoPlayerSurvival)) {
        // Alone, the partner's bar is neither shown nor part of the run.
        if (engine::GameObject* frame = secondBar_->gameObject().parent()) frame->setActive(false);
        if (firstBar_) firstBar_->AutreJoueurVie = nullptr;
        // With this cleared, the STOP test in fixedUpdate follows the first bar alone.
        secondBar_ = nullptr;
    }
    HazardKit::fillPool(gameObject(), &SurvivalSpawner::buildChaser, pooledAmount, pool_, poolNames_);
    for (auto& c : pool_) {
        if (c) wire(*c);
        // An empty entry is added for a dead slot too, so that index i means the same chaser in
        // the three lists.
        std::vector<engine::Ref<engine::Rigidbody2D>>& list = bodies_.emplace_back();
        if (!c) {
            torsos_.emplace_back();
            continue;
        }
        for (engine::Rigidbody2D* body : c->getComponentsInChildren<engine::Rigidbody2D>(true)) list.emplace_back(*body);
        torsos_.emplace_back(c->findChild("Corps d Ai"));
    }
    // The first chaser comes after half an interval: 3.5 * 0.5 = 1.75 seconds by default.
    nextFire = fireTime * 0.5f;
}

// Returns null when there is no target or no free chaser, and fixedUpdate then leaves the interval
// as it is. In a two-player run a coin toss picks the partner, falling back to the first player if
// no "Corps d" is found.
GameObject* SurvivalSpawner::send() {
    engine::Scene& s = scene();
    GameObject* target = s.find("Corps");
    const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    if (gm && gm->TwoPlayerSurvival && engine::Random::rangeInclusive(0, 1) == 1)
        if (GameObject* partner = s.find("Corps d")) target = partner;
    if (!target) return nullptr;
    const engine::Vec3 at = target->transform().position();
    const float side = engine::Random::rangeInclusive(0, 1) == 0 ? -1.0f : 1.0f;
    float x = at.x + side * spawnDistance;
    // Near an end of the course the chaser comes from the open side.
    if (x < kCourseLeft || x > kCourseRight) x = at.x - side * spawnDistance;
    // Still needed for a player outside the course: at x 320 both sides, 305 and 335, lie past
    // 296, so the chaser comes in at 296.
    x = std::clamp(x, kCourseLeft, kCourseRight);
    std::size_t slot = 0;
    while (slot < pool_.size() && (!pool_[slot] || pool_[slot]->activeSelf())) ++slot;
    if (slot == pool_.size()) return nullptr;
    GameObject* chaser = pool_[slot].get();
    // The root and then every body where its part rests under the root, before the chaser wakes:
    // moving the root alone leaves the bodies where the chaser last fell.
    engine::Transform& rootT = chaser->transform();
    // The root stands at foot level: a torso at y 5 gives 5 - 3.07 + 1.5 = 3.43, which is 1.5
    // above that player's feet.
    rootT.setPosition({x, at.y - kTorsoHeight + spawnHeight, 0});
    rootT.setRotation(0);
    for (auto& body : bodies_[slot]) {
        if (!body) continue;
        // The local position is taken as an offset from the root, which holds for parts directly
        // under it that are back in their rest pose.
        body->setPosition(rootT.transformPoint(body->transform().localPosition().xy()));
        body->setRotation(0);
    }
    chaser->setActive(true);
    // Done after waking, so that no speed from the last fall or from waking itself is carried
    // over; parts that stayed inactive are skipped.
    for (auto& body : bodies_[slot]) {
        if (!body || !body->gameObject().activeInHierarchy()) continue;
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    chasersSent += 1;
    return chaser;
}

// A STOP on either bar freezes both the recall and the countdown. The recall runs first, so a
// chaser taken back in this step can be sent again in the same step.
void SurvivalSpawner::fixedUpdate() {
    engine::Scene& s = scene();
    if ((firstBar_ && firstBar_->STOP) || (secondBar_ && secondBar_->STOP)) return;

    // Chasers left far behind come back to the pool, so that the pressure stays on the players.
    const GameObject* p1 = s.find("Corps");
    const GameObject* p2 = s.find("Corps d");
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        GameObject* c = pool_[i].get();
        if (!c || !c->activeSelf()) continue;
        const GameObject* torso = torsos_[i].get();
        if (!torso) continue;
        const float x = torso->transform().position().x;
        // A player who is not found counts as far, and being near either one is enough to keep a
        // chaser out.
        const bool near1 = p1 && std::fabs(p1->transform().position().x - x) < leaveDistance;
        const bool near2 = p2 && std::fabs(p2->transform().position().x - x) < leaveDistance;
        if (!near1 && !near2) c->setActive(false);
    }

    nextFire -= engine::Time::fixedDeltaTime();
    if (nextFire > 0) return;
    // A successful send shortens the interval before it is used: 3.5 becomes 3.38, then 3.26,
    // reaching 1.1 after about 20 sends. A failed send is tried again after the unchanged
    // interval.
    if (send()) fireTime = std::max(minFireTime, fireTime - fireTimeStep);
    nextFire = fireTime;
}

void SurvivalSpawner::inspect(engine::Inspector& in) {
    in.field("pooledAmount", pooledAmount);
    in.field("fireTime", fireTime);
    in.field("minFireTime", minFireTime);
    in.field("fireTimeStep", fireTimeStep);
    in.field("spawnDistance", spawnDistance);
    in.field("spawnHeight", spawnHeight);
    in.field("leaveDistance", leaveDistance);
    in.field("firstSpeed", firstSpeed);
    in.field("chasersSent", chasersSent);
    in.field("nextFire", nextFire);
    HazardKit::inspectPool(in, pool_, poolNames_);
}

}  // namespace game
