/*
 * Turns a health value into a bar's size and position and decides what happens when it runs out.
 * Other code takes health off through hurt(); the next physics step clamps it, calls knockOut()
 * once and redraws the bar. The knock-out either closes a duel round and counts a victory, or
 * hands over to SurvivalRun. STOP records that the ending has run and blocks both further damage
 * and a second knock-out.
 */
#include "game/fighter/barre.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"
#include "game/survival/survival_run.h"

namespace game {

namespace {

void freezeHead(engine::Scene& scene, const char* name) {
    if (engine::GameObject* head = scene.find(name)) {
        if (auto* body = head->getComponent<engine::Rigidbody2D>()) body->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
}

void showLabel(engine::SpriteRenderer* label, float alpha) {
    if (label && label->color.a != alpha) label->color.a = alpha;
}

}  // namespace

void barre::start() {
    OptionPlay = Skirmish::GameManager::instance;
    if (!OptionPlay) {
        if (engine::GameObject* gm = scene().find("GameManager")) OptionPlay = gm->getComponent<Skirmish::GameManager>();
    }
    // Only a survival bar shows the saved best score; a duel bar leaves its text alone.
    if (!SurvivalModeOff && highScore) highScore->text = "Best Score : " + SurvivalRun::plainFloat(readFloat(keys::highScore));
    TimeDisappeair = kLabelSteps;
    // The scale is rewritten on every physics step, so the authored height has to be kept from the
    // start.
    HeightBarre = transform().localScale().y;
    auto banners = scene().findAll("EndMessage", true);
    if (!banners.empty()) EndMessage = banners.front();
}

void barre::updateLabels() {
    // Comparing with the last seen value catches any change, also one written to Hp directly. The
    // labels then show for 100 steps, this one included, and a new change starts the count again.
    if (Hp != HpMemo) {
        HpMemo = Hp;
        TimeDisappeair = kLabelSteps;
    }
    float alpha = 0;
    if (TimeDisappeair >= 1) {
        TimeDisappeair -= 1;
        alpha = 1;
    }
    showLabel(TexteVert.get(), alpha);
    showLabel(TexteRouge.get(), alpha);
}

void barre::fixedUpdate() {
    const Skirmish::GameManager* gm = OptionPlay.get();
    // In two-player survival the partner's duel-style bar can end the run and hold its end screen.
    if (!SurvivalModeOff || (gm && gm->Survival && gm->TwoPlayerSurvival)) SurvivalRun::step(*this);
    updateLabels();

    if (timeToReset > 1) {
        // The resting value is 1. Setting 3 or more starts a countdown that reloads the active
        // scene on reaching 2; a value of 2 drops straight to 1 and reloads nothing.
        timeToReset -= 1;
        if (timeToReset == 2) {
            if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene(sm->activeSceneName());
        }
    }

    if (Hp <= 0) {
        Hp = 0;
        if (!STOP) knockOut();
    }

    const float shown = std::max(0.0f, Hp);
    // Moves the centre as the width changes, so that a bar one unit wide keeps its left end at
    // -0.5: health 1 puts the centre at 0, 0.5 at -0.25 and 0 at -0.5.
    transform().setLocalPosition({shown * 0.5f - 0.5f, 0, 0});
    transform().setLocalScale({shown, HeightBarre, 0});
}

void barre::hurt(float amount) {
    // A partner's ended run is this bar's too.
    if (STOP || endgame::roundEnded(scene()) || (AutreJoueurVie && AutreJoueurVie->STOP)) return;
    // Health may stay below zero until the next fixedUpdate, which clamps it and runs the
    // knock-out.
    Hp -= amount;
}

void barre::knockOut() {
    engine::Scene& s = scene();
    freezeHead(s, "Tete");
    Skirmish::GameManager* gm = OptionPlay.get();
    const bool twoPlayerSurvival = gm && gm->Survival && gm->TwoPlayerSurvival;
    // This test and the one before SurvivalRun::end are exact opposites, so each knock-out takes
    // one of the two endings and never both.
    if (SurvivalModeOff && !twoPlayerSurvival) {
        freezeHead(s, "Tete (3)");
        // A lethal zone may have ended the round first: then the health only reads 0.
        if (!endgame::roundEnded(s)) {
            endgame::closeRound(s);
            CanvasGamePlay* screen = CanvasGamePlay::instance.get();
            // The flag tells whose health ran out, so the victory counted here belongs to the
            // other side.
            if (playerOne) {
                if (gm) gm->GaucheVictory += 1;
                if (screen) screen->ShowWin();
            } else {
                if (gm) gm->DroiteVictory += 1;
                if (screen) screen->ShowLose();
            }
        }
    }
    if (twoPlayerSurvival || !SurvivalModeOff) SurvivalRun::end(*this, twoPlayerSurvival);
    // While this is set, fixedUpdate does not knock out again and hurt() ignores hits, as it does
    // on a bar linked to this one through AutreJoueurVie.
    STOP = true;
}

void barre::finPartie(engine::Vec3 pos) { SurvivalRun::finPartie(*this, pos); }

void barre::inspect(engine::Inspector& in) {
    in.field("Hp", Hp);
    in.field("HpMemo", HpMemo);
    in.field("HeightBarre", HeightBarre);
    in.field("EndMessage", EndMessage);
    in.field("STOP", STOP);
    in.field("timeToReset", timeToReset);
    in.field("chanceAds", chanceAds);
    in.field("score", score);
    in.field("highScore", highScore);
    in.field("TimeRecord", TimeRecord);
    in.field("SurvivalModeOff", SurvivalModeOff);
    in.field("AutreJoueurVie", AutreJoueurVie);
    in.field("playerOne", playerOne);
    in.field("TimeDisappeair", TimeDisappeair);
    in.field("TexteVert", TexteVert);
    in.field("TexteRouge", TexteRouge);
    in.field("OptionPlay", OptionPlay);
    in.field("RewardActif", RewardActif);
    in.field("scoreText", scoreText);
    in.field("bestScoreText", bestScoreText);
    in.field("AdRewardEnable", AdRewardEnable);
    in.field("RewardDisplay", RewardDisplay);
    in.field("survivalSystem", survivalSystem);
}

}  // namespace game
