/*
 * Ends a duel round when a fighter's part touches a lethal zone and, after some wins, runs the
 * prompt that asks for a rating. Zones register in a shared list on awake and leave it on destroy.
 * A collision or trigger is matched to a fighter, and the win of the other one goes through
 * endRound, which closes the zones, freezes the heads, counts the round in the manager and calls
 * the battle screen. The STOP flags and the visible banner are the shared record that the round is
 * over.
 */
#include "game/core/endgame.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_manager.h"
#include "game/core/transision_scene.h"
#include "game/economy/saved_keys.h"
#include "game/prefabs/tuning.h"
#include "platform/device.h"

namespace game {

namespace {

// A part with this name on layer 8 or 11 does not count as a fighter's body, so unless it carries
// `Boot` it can enter a zone without ending the round.
constexpr std::string_view kSliceTeleportation = "Slice Teleportation";

// The `Boot` weapon's parts touch zones with the weapon's own layer; the component is found by its
// registered type name so that the zone does not depend on the weapon family.
bool carriesBoot(const engine::GameObject& o) {
    for (const auto& c : o.components()) {
        if (std::string_view(c->typeName()) == "Boot") return true;
    }
    return false;
}

void setSpriteShown(engine::GameObject* o, bool shown) {
    if (!o) return;
    if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(shown);
}

void freeze(engine::Rigidbody2D* body) {
    if (body) body->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

}  // namespace

bool endgame::touchesFirstFighter(const engine::GameObject& o) {
    // The excluded layer tells the two fighters' `Boot` parts apart: one on layer 19 fails this
    // test and passes touchesSecondFighter, one on layer 18 does the reverse.
    return (o.layer() == 8 && o.name() != kSliceTeleportation) || (carriesBoot(o) && o.layer() != 19);
}

bool endgame::touchesSecondFighter(const engine::GameObject& o) {
    return (o.layer() == 11 && o.name() != kSliceTeleportation) || (carriesBoot(o) && o.layer() != 18);
}

void endgame::closeRound(engine::Scene& scene) {
    for (endgame* zone : scene.findObjectsOfType<endgame>(true)) {
        for (engine::Collider2D* c : zone->gameObject().getComponents<engine::Collider2D>()) c->setEnabled(false);
        zone->STOP = true;
    }
    for (engine::GameObject* banner : scene.findAll("EndMessage", true)) setSpriteShown(banner, true);
}

// Asked on every hit, so it searches nothing and builds no list.
bool endgame::roundEnded(const engine::Scene& scene) {
    if (const engine::GameObject* banner = scene.find("EndMessage")) {
        auto* sprite = banner->getComponent<engine::SpriteRenderer>();
        if (sprite && sprite->enabled()) return true;
    }
    // Covers a scene whose banner is absent or has no sprite. The list is shared by all scenes, so
    // a zone counts only if it belongs to the one asked about.
    for (const endgame* zone : zones_)
        if (zone->STOP && &zone->scene() == &scene) return true;
    return false;
}

void endgame::onDestroy() {
    // Removal without a search: the last zone moves into the freed slot and learns its new index.
    // With slots 0, 1, 2 and slot 0 destroyed, zone 2 becomes slot 0 and the list shrinks to two.
    // Order is lost, which roundEnded does not depend on. Awake must have registered this zone
    // first.
    endgame* last = zones_.back();
    zones_[zoneSlot_] = last;
    last->zoneSlot_ = zoneSlot_;
    zones_.pop_back();
}

std::string endgame::storePageAddress() { return DataFiles::load("tuning/links.json").text("storePage"); }

void endgame::awake() {
    zoneSlot_ = zones_.size();
    zones_.push_back(this);
    engine::Scene& s = scene();
    if (!GameManag) {
        GameManag = Skirmish::GameManager::instance;
        if (!GameManag) {
            if (engine::GameObject* gm = s.find("GameManager")) GameManag = gm->getComponent<Skirmish::GameManager>();
        }
    }
    // These helpers keep a reference that is already set and otherwise take the first match; a
    // name not found leaves null, which the later uses test for.
    auto objectNamed = [&](engine::Ref<engine::GameObject>& field, const char* name) {
        if (field) return;
        auto all = s.findAll(name, true);
        if (!all.empty()) field = all.front();
    };
    objectNamed(EndMessage, "EndMessage");
    objectNamed(RateButton, "Rate");
    objectNamed(RightJoy, "Right Joystick");
    objectNamed(LeftJoy, "Left Joystick");
    auto colliderOn = [&](engine::Ref<engine::BoxCollider2D>& field, const char* name) {
        if (field) return;
        auto all = s.findAll(name, true);
        if (!all.empty()) field = all.front()->getComponent<engine::BoxCollider2D>();
    };
    colliderOn(Yes, "Yes");
    colliderOn(No, "No");
    auto headOf = [&](engine::Ref<engine::Rigidbody2D>& field, const char* name) {
        if (field) return;
        if (engine::GameObject* head = s.find(name)) field = head->getComponent<engine::Rigidbody2D>();
    };
    headOf(rbjoueur1, "Tete");
    headOf(rbjoueur2, "Tete (3)");
}

void endgame::F1Wins(int ratePromptAtLeast) {
    // The round must be counted before the comparison. With the default bar of 7, a count of 6
    // becomes 7 here and the prompt may show. Without a manager nothing is counted and no prompt
    // appears.
    endRound(true);
    if (GameManag && GameManag->nombreParty >= ratePromptAtLeast && readInt(keys::hasRated) == 0) showRatePrompt();
}

void endgame::F2Wins() { endRound(false); }

void endgame::endRound(bool firstWins) {
    // Neither this method nor F1Wins and F2Wins test STOP, so the caller must; a second call would
    // count another round. Totals are raised before the battle screen is called, so they already
    // include this round.
    closeRound(scene());
    STOP = true;
    freeze(rbjoueur1.get());
    freeze(rbjoueur2.get());
    if (Skirmish::GameManager* gm = GameManag.get()) {
        gm->nombreParty += 1;
        if (firstWins) gm->GaucheVictory += 1;
        else gm->DroiteVictory += 1;
    }
    if (CanvasGamePlay* screen = CanvasGamePlay::instance.get()) {
        if (firstWins) screen->ShowWin();
        else screen->ShowLose();
    }
}

void endgame::showRatePrompt() {
    if (Yes) Yes->setEnabled(true);
    if (No) No->setEnabled(true);
    setSpriteShown(RateButton.get(), true);
    if (RightJoy) RightJoy->setActive(false);
    if (LeftJoy) LeftJoy->setActive(false);
    if (timeToReset < 2) timeToReset = kRateAnswerSteps;
}

void endgame::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (STOP || !collision.gameObject) return;
    const engine::GameObject& o = *collision.gameObject;
    if (touchesSecondFighter(o)) F1Wins();
    else if (touchesFirstFighter(o)) F2Wins();
}

void endgame::onTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::write("bomb coll");
    if (STOP) return;
    const engine::GameObject& o = other.gameObject();
    if (touchesSecondFighter(o)) F1Wins();
    else if (touchesFirstFighter(o)) F2Wins();
    // STOP is now set if either test above ended the round, which keeps one touch from being
    // counted twice.
    if (STOP || o.layer() != 20 || !Bomb) return;
    // An intangible part falls through everything but a bomb zone: its fighter's root decides.
    const engine::GameObject* root = o.parent();
    if (!root) return;
    // The part's direct parent names the loser. A win for the first fighter by this path needs 20
    // counted rounds, not 7, before it may prompt.
    if (root->name() == "Perso") F2Wins();
    else if (root->name() == "Perso 2") F1Wins(kRatePromptBombAtLeast);
}

void endgame::fixedUpdate() {
    // The prompt answers for as long as it shows, and the counter never loads the next round by
    // itself: only the result card's buttons leave it.
    if (ratePromptShown()) answerRatePrompt();
    // The counter rests at 1. Started at 1500, it reaches 40 after 1460 fixed steps, then runs on
    // down to 1 and stops.
    if (timeToReset < 2) return;
    timeToReset -= 1;
    if (timeToReset == 40) {
        for (TransisionScene* fade : scene().findObjectsOfType<TransisionScene>()) fade->gameObject().setActive(false);
    }
}

bool endgame::ratePromptShown() const {
    const engine::GameObject* prompt = RateButton.get();
    const auto* sprite = prompt ? prompt->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled();
}

void endgame::answerRatePrompt() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    for (const engine::Touch& t : engine::Input::touches()) {
        // Only the start of a touch answers, so a finger held down is not read again on each step.
        if (t.phase != engine::TouchPhase::Began) continue;
        const engine::Vec2 world = cam->screenToWorldPoint(t.position);
        engine::BoxCollider2D* yes = Yes.get();
        engine::BoxCollider2D* no = No.get();
        if (yes && yes->enabled() && yes->overlapPoint(world)) {
            // Either answer stores the flag that F1Wins checks, so later wins do not ask again
            // while it stays stored.
            writeAndSave(keys::hasRated, 1);
            platform::Device::openUrl(storePageAddress());
        } else if (no && no->enabled() && no->overlapPoint(world)) {
            writeAndSave(keys::hasRated, 1);
            no->setEnabled(false);
            if (yes) yes->setEnabled(false);
            setSpriteShown(RateButton.get(), false);
            if (RightJoy) RightJoy->setActive(true);
            if (LeftJoy) LeftJoy->setActive(true);
        }
    }
}

void endgame::inspect(engine::Inspector& in) {
    in.field("GameManag", GameManag);
    in.field("EndMessage", EndMessage);
    in.field("RateButton", RateButton);
    in.field("Yes", Yes);
    in.field("No", No);
    in.field("RightJoy", RightJoy);
    in.field("LeftJoy", LeftJoy);
    in.field("rbjoueur1", rbjoueur1);
    in.field("rbjoueur2", rbjoueur2);
    in.field("STOP", STOP);
    in.field("timeToReset", timeToReset);
    in.field("doubleObject", doubleObject);
    in.field("Bomb", Bomb);
}

}  // namespace game
