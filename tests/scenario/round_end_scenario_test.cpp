// A whole duel round headless: the countdown releases the fighters, the red fighter is pushed into
// the arena's spike pit, the round ends in the blue fighter's favour, and the result screen's
// "next round" button starts the next round with the score kept.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/scenes/duel_scene.h"
#include "game/scenes/scene_registry.h"

namespace game {
namespace {

using engine::GameObject;

// The fight scene as the game registers it, completed with the match set-up and the battle screen
// where it does not carry them yet (the arena then replaces the scene's own practice floor).
void buildFightScene(engine::Scene& s) {
    buildDuelScene(s);
    if (!s.findObjectOfType<GameBegin>(true)) {
        for (const char* name : {"Sol", "Mur gauche", "Mur droit"}) {
            for (GameObject* o : s.findAll(name, true)) o->setActive(false);
        }
        GameBegin::addToScene(s);
    }
    if (!s.findObjectOfType<CanvasGamePlay>(true)) CanvasGamePlay::addToScene(s);
}

class RoundEndScenario : public ::testing::Test {
protected:
    RoundEndScenario() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
        eng_.scenes().registerScene(CanvasGamePlay::kFightScene, buildFightScene);
    }
    ~RoundEndScenario() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    std::vector<engine::Rigidbody2D*> bodiesOf(const char* root) {
        GameObject* r = eng_.scene().find(root);
        return r ? r->getComponentsInChildren<engine::Rigidbody2D>() : std::vector<engine::Rigidbody2D*>{};
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
};

TEST_F(RoundEndScenario, PushedIntoTheSpikesTheRedFighterLosesAndTheNextRoundStarts) {
    eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
    Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
    gm.map = 0;  // the canyon with the spike pit in the middle
    gm.HealthBar = false;
    gm.OnePlayer = false;

    // The countdown holds both heads until it has run (3 s).
    for (int i = 0; i < 100; ++i) eng_.headlessFrame();
    GameObject* redHead = eng_.scene().find("Tete (3)");
    ASSERT_NE(redHead, nullptr);
    EXPECT_EQ(redHead->getComponent<engine::Rigidbody2D>()->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    ASSERT_FALSE(eng_.scene().findObjectsOfType<endgame>().empty());
    for (int i = 0; i < 60; ++i) eng_.headlessFrame();
    EXPECT_EQ(redHead->getComponent<engine::Rigidbody2D>()->constraints(), 0);
    ASSERT_EQ(gm.nombreParty, 0);

    // Shove the red fighter towards the pit until the round ends.
    int steps = 0;
    for (; steps < 1500 && gm.nombreParty == 0; ++steps) {
        for (engine::Rigidbody2D* rb : bodiesOf("Perso 2")) {
            const engine::Vec2 v = rb->velocity();
            const float x = rb->position().x;
            rb->setVelocity({x > 0.3f ? -7.0f : (x < -0.3f ? 7.0f : 0.0f), std::min(v.y, 2.0f)});
        }
        eng_.headlessFrame();
    }
    ASSERT_EQ(gm.nombreParty, 1) << "no ending after " << steps << " steps";
    EXPECT_EQ(gm.GaucheVictory, 1);
    EXPECT_EQ(gm.DroiteVictory, 0);
    ASSERT_TRUE(CanvasGamePlay::instance);
    CanvasGamePlay& screen = *CanvasGamePlay::instance;
    // A beat of slow motion comes before the card.
    for (int i = 0; i < 60 && screen.inBeat(); ++i) eng_.headlessFrame();
    EXPECT_FALSE(screen.inBeat());
    EXPECT_EQ(screen.shownWinner(), 1);
    ASSERT_TRUE(screen.uiGameOver);
    EXPECT_TRUE(screen.uiGameOver->activeSelf());
    EXPECT_EQ(screen.txtWinner->text, "BLUE WINS!");
    EXPECT_EQ(screen.txtScore->text, "1  -  0");
    EXPECT_FALSE(screen.panelJoystick->activeSelf());
    for (endgame* zone : eng_.scene().findObjectsOfType<endgame>()) EXPECT_TRUE(zone->STOP);

    // The fighters stay frozen on the result screen; nothing ends the round twice.
    for (int i = 0; i < 120; ++i) eng_.headlessFrame();
    EXPECT_EQ(gm.nombreParty, 1);
    EXPECT_EQ(redHead->getComponent<engine::Rigidbody2D>()->constraints(), engine::RigidbodyConstraints2D::FreezeAll);

    // "NEXT ROUND": the fight scene loads again with the score kept and a fresh countdown.
    screen.BtnNext->click();
    eng_.headlessFrame();
    ASSERT_TRUE(CanvasGamePlay::instance);
    EXPECT_EQ(CanvasGamePlay::instance->shownWinner(), 0);
    EXPECT_EQ(Skirmish::GameManager::instance.get(), &gm);
    EXPECT_EQ(gm.GaucheVictory, 1);
    EXPECT_EQ(gm.nombreParty, 1);
    eng_.headlessFrame();
    EXPECT_FALSE(CanvasGamePlay::instance->uiGameOver->activeSelf());
    EXPECT_TRUE(CanvasGamePlay::instance->panel321->activeSelf());
    for (endgame* zone : eng_.scene().findObjectsOfType<endgame>()) EXPECT_FALSE(zone->STOP);
    GameObject* redAgain = eng_.scene().find("Tete (3)");
    ASSERT_NE(redAgain, nullptr);
    EXPECT_EQ(redAgain->getComponent<engine::Rigidbody2D>()->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    GameObject* score = eng_.scene().find("ScoreGauche");
    ASSERT_NE(score, nullptr);
}

}  // namespace
}  // namespace game
