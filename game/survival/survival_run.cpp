/*
 * Runs a survival game from the running score to the end screen and back. The step call refreshes
 * the score text and, once STOP is set, passes new touches to finPartie, which replays, goes home
 * or asks for a video. A paid video only raises RewardDisplay on the bar, and the next step turns
 * that into a revive. State lives in the bars, the saved best score and scene objects looked up by
 * name, so the names in the header must match those the scene is built with.
 */
#include "game/survival/survival_run.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"
#include "game/fighter/barre.h"
#include "game/fighter/skinad.h"
#include "game/services/cas_manager.h"
#include "game/survival/survivor_map_generation.h"

namespace game {

namespace {

using engine::GameObject;

void setTextAlpha(engine::TextMesh* text, float alpha) {
    if (text && text->color.a != alpha) text->color.a = alpha;
}

// The running score and the best score under it go and come back together.
void showScore(barre& b, float alpha) {
    setTextAlpha(b.score.get(), alpha);
    setTextAlpha(b.highScore.get(), alpha);
}

// Writes to each object of that name and passes over those without a TextMesh.
void setText(engine::Scene& s, const char* name, const std::string& value) {
    for (GameObject* o : s.findAll(name, true))
        if (auto* t = o->getComponent<engine::TextMesh>()) t->text = value;
}

// A sprite object is shown with its object and its renderer, so either way of hiding it is undone.
void showSprites(engine::Scene& s, const char* name, bool shown, int* shownCount = nullptr) {
    for (GameObject* o : s.findAll(name, true)) {
        auto* r = o->getComponent<engine::SpriteRenderer>();
        if (!r) continue;
        o->setActive(shown);
        r->setEnabled(shown);
        if (shownCount) ++*shownCount;
    }
}

void hideErased(engine::Scene& s) {
    for (GameObject* o : s.findAllWithTag(SurvivalRun::kEraseTag)) o->setActive(false);
}

// The end of a run passes FreezeAll and a revive passes None, through the same walk, so the parts
// frozen by one are reached by the other. Chasers' parts are skinad too and are held with the
// players'.
void constrainBodyParts(engine::Scene& s, int constraints) {
    for (skinad* part : s.findObjectsOfType<skinad>(true))
        if (auto* body = part->getComponent<engine::Rigidbody2D>()) body->setConstraints(constraints);
}

void raiseBest(float score) {
    // Only ever raised: an equal score leaves the store as it is.
    if (score > readFloat(keys::highScore)) writeAndSave(keys::highScore, score);
}

}  // namespace

barre* SurvivalRun::bar(engine::Scene& scene, const char* name) {
    for (GameObject* o : scene.findAll(name, true))
        if (auto* b = o->getComponentInChildren<barre>(true)) return b;
    return nullptr;
}

// The name of the topmost parent decides the player. A chaser's part has another root and gives
// null, which is how SurvivalHazard::strike knows to treat it as an enemy.
barre* SurvivalRun::barOf(const GameObject& part) {
    const GameObject* root = &part;
    while (root->parent()) root = root->parent();
    if (root->name() == "Perso") return bar(part.scene(), kFirstBar);
    if (root->name() == "Perso 2") return bar(part.scene(), kSecondBar);
    return nullptr;
}

SurvivorMapGeneration* SurvivalRun::generator(const barre& b) {
    // A bar with its survivalSystem set answers from that object alone, even when the result is
    // null; the scene is searched only when it is unset.
    if (GameObject* o = b.survivalSystem.get()) return o->getComponent<SurvivorMapGeneration>();
    return b.scene().findObjectOfType<SurvivorMapGeneration>(true);
}

std::string SurvivalRun::runningScore(float score) {
    // nearbyint follows the current rounding mode, by default to the nearest with halves to even:
    // 2.5 gives "2", 3.5 gives "4" and 12.6 gives "13".
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(score))));
}

std::string SurvivalRun::plainFloat(float value) {
    char buf[32];
    // Seven digits hide the noise of widening a float: 0.1f prints as "0.1". From ten million up
    // the text turns to exponent form, so 12345678 reads "1.234568e+07".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

void SurvivalRun::step(barre& b) {
    // Comes before the STOP test: revive clears STOP, so the same step returns below without
    // reading a touch meant for the end screen.
    if (b.RewardDisplay) revive(b);
    if (engine::TextMesh* text = b.score.get()) {
        // Written only when it changes: the text is cached as a texture.
        std::string shown = runningScore(b.TimeRecord);
        if (text->text != shown) text->text = std::move(shown);
    }
    if (!b.STOP) return;
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return;
    for (const engine::Touch& t : input->touches())
        if (t.phase == engine::TouchPhase::Began) finPartie(b, engine::Vec3{t.position, 0});
}

void SurvivalRun::end(barre& b, bool twoPlayerSurvival) {
    engine::Scene& s = b.scene();
    Skirmish::GameManager* gm = b.OptionPlay.get();
    // Two paths lead to one end screen. A bar with SurvivalModeOff set ends here and shows its
    // partner's TimeRecord; a survival bar only stores the partner's record here, then shows its
    // own in the block below.
    if (twoPlayerSurvival) {
        if (GameObject* head = s.find("Tete (3)"))
            if (auto* body = head->getComponent<engine::Rigidbody2D>()) body->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        showScore(b, 0);
        if (barre* partner = b.AutreJoueurVie.get()) {
            raiseBest(partner->TimeRecord);
            // A survival bar shows its own end below; one end screen and one reward per run.
            if (b.SurvivalModeOff) {
                if (gm) gm->AddSkinRandom();
                endDisplay(b, partner->TimeRecord);
            }
        }
    }
    if (!b.SurvivalModeOff) {
        b.timeToReset = 0;
        showScore(b, 0);
        // Has to precede endDisplay, which reads the best back from the store: with a stored 40
        // and a run of 52.5, both lines of the end screen then say 52.5.
        raiseBest(b.TimeRecord);
        if (gm) gm->AddSkinRandom();
        endDisplay(b, b.TimeRecord);
    }
}

void SurvivalRun::endDisplay(barre& b, float score) {
    engine::Scene& s = b.scene();
    setText(s, kScoreText, "Score : " + plainFloat(score));
    const std::string best = "Best Score : " + plainFloat(readFloat(keys::highScore));
    setText(s, kBestText, best);
    // The running display's best follows a new best for the rest of the run (after a revive).
    if (engine::TextMesh* top = b.highScore.get()) top->text = best;
    showSprites(s, kReplay, true);
    if (SurvivorMapGeneration* course = generator(b)) {
        // NumberReset is the number of revive offers left, and it is spent when the button is
        // shown, not when a video is watched. With 1 left the button appears and the count drops
        // to 0; the next end shows only the replay card. Objects without a renderer cost nothing.
        for (GameObject* o : s.findAll(kWatchVideo, true)) {
            if (course->NumberReset <= 0) break;
            if (!o->getComponent<engine::SpriteRenderer>()) continue;
            o->setActive(true);
            o->getComponent<engine::SpriteRenderer>()->setEnabled(true);
            course->NumberReset -= 1;
        }
    }
    hideErased(s);
    constrainBodyParts(s, engine::RigidbodyConstraints2D::FreezeAll);
}

void SurvivalRun::finPartie(barre& b, engine::Vec3 screenPosition) {
    Skirmish::GameManager* gm = b.OptionPlay.get();
    engine::Camera* cam = gm && gm->CameNewScene ? gm->CameNewScene.get() : engine::Camera::main();
    if (!cam) return;
    const engine::Vec2 world = cam->screenToWorldPoint(screenPosition.xy());
    // The first hit with a known name settles the touch, so one touch causes one action even where
    // colliders overlap.
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world)) {
        const GameObject& o = c->gameObject();
        engine::SceneManager* scenes = engine::SceneManager::current();
        if (o.name() == kReplay) {
            if (scenes) scenes->loadScene(scenes->activeSceneName());
            return;
        }
        if (o.name() == kWatchVideo) {
            offerRevive(b);
            return;
        }
        if (o.name() == kHome) {
            if (gm) {
                // Only the way home clears the mode flags; a replay reloads the active scene with
                // them as they are.
                gm->Survival = false;
                gm->TwoPlayerSurvival = false;
            }
            if (scenes) scenes->loadScene(0);
            return;
        }
    }
}

void SurvivalRun::offerRevive(barre& b) {
    // The offer stays up until a video pays: one closed early may be tried again.
    engine::Ref<barre> self(b);
    // The answer may come long after the request, so the callback holds a Ref and tests it first.
    // It only sets the flag, leaving the scene changes to the next step.
    CASManager::requestRewardedVideo([self] {
        if (self) self->RewardDisplay = true;
    });
}

void SurvivalRun::revive(barre& b) {
    engine::Scene& s = b.scene();
    // Cleared at once, so one paid video gives one revive.
    b.RewardDisplay = false;
    showScore(b, 1);
    setText(s, kScoreText, "");
    setText(s, kBestText, "");
    showSprites(s, kWatchVideo, false);
    showSprites(s, kReplay, false);
    constrainBodyParts(s, engine::RigidbodyConstraints2D::None);
    hideErased(s);
    // Both players come back, not just `b`. Clearing STOP also ends the reading of end-screen
    // touches in step.
    for (barre* each : s.findObjectsOfType<barre>(true)) {
        each->Hp = 1;
        each->HpMemo = 1;
        each->STOP = false;
    }
}

}  // namespace game
