// Whole duel rounds in the real fight scene, headless, with the game's own sounds on the null
// audio device: hits are heard, and once a round is decided nothing changes the health bars.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/ui_button.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/skin_marker.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/scene_registry.h"

namespace game {
namespace {

using engine::GameObject;

class DuelRound : public ::testing::Test {
protected:
    DuelRound() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        auto device = std::make_unique<engine::NullAudioDevice>();
        device_ = device.get();
        audio_ = std::make_unique<engine::Audio>(std::move(device),
                                                 engine::ClipLibrary::fromFile(engine::ClipLibrary::defaultPath()));
        eng_.addSystem(input_);
        eng_.addSystem(*audio_);
        registerGameScenes(eng_.scenes());
    }
    ~DuelRound() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    // Sword against sword on the given arena, both fighters human, health bars on; runs the
    // countdown out.
    Skirmish::GameManager& fight(int map) {
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.map = map;
        gm.HealthBar = true;
        gm.OnePlayer = false;
        gm.weaponB = 1;
        gm.weaponR = 1;
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        steps(200);
        return gm;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    }
    barre& bar(const char* name) {
        GameObject* frame = eng_.scene().findAll(name, true).front();
        return *frame->getComponentInChildren<barre>(true);
    }
    // Throws the red fighter at the blue one, a step at a time.
    void shoveRedAtBlue() {
        const float blueX = eng_.scene().find("Corps")->transform().position().x;
        for (engine::Rigidbody2D* rb : eng_.scene().find("Perso 2")->getComponentsInChildren<engine::Rigidbody2D>()) {
            const float x = rb->position().x;
            rb->setVelocity({x > blueX ? -9.0f : 9.0f, rb->velocity().y});
        }
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
    engine::NullAudioDevice* device_ = nullptr;
    std::unique_ptr<engine::Audio> audio_;
};

TEST_F(DuelRound, SwordHitsAreHeardAndADecidedRoundHurtsNoMore) {
    Skirmish::GameManager& gm = fight(1);
    barre& blue = bar("BarreGauche");
    barre& red = bar("BarreDroite");
    ASSERT_FLOAT_EQ(red.Hp, 1);
    device_->clear();

    // The two swords meet and strike bodies.
    input_.injectStick(engine::StickSide::Left, {1, 0});
    input_.injectStick(engine::StickSide::Right, {-1, 0});
    int n = 0;
    for (; n < 900 && red.Hp == 1 && blue.Hp == 1; ++n) steps(1);
    ASSERT_FALSE(endgame::roundEnded(eng_.scene())) << "after " << n << " steps";
    EXPECT_LT(red.Hp + blue.Hp, 2) << "no damage in " << n << " steps";
    EXPECT_GT(device_->count("swordHit") + device_->count("hammerHit") + device_->count("hit"), 0u)
        << "the hits play on the camera's source";

    // A knock-out decides the round; contacts go on under the result card.
    red.Hp = 0;
    steps(2);
    ASSERT_TRUE(endgame::roundEnded(eng_.scene()));
    ASSERT_EQ(gm.GaucheVictory, 1);
    const float blueAfter = blue.Hp;
    for (int i = 0; i < 400; ++i) {
        shoveRedAtBlue();
        steps(1);
        ASSERT_FLOAT_EQ(blue.Hp, blueAfter) << "step " << i;
        ASSERT_FLOAT_EQ(red.Hp, 0);
        ASSERT_GE(blue.transform().localScale().x, 0) << "bars never show below 0";
    }
}

// The outline option on the fighters the duel really builds: off takes every outline away, on keeps
// them, white around a black skin and in the ink colour otherwise.
TEST_F(DuelRound, OutlineOptionActsOnTheRealFighters) {
    eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
    Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
    gm.map = 1;
    gm.Outline1 = false;
    gm.Outline2 = true;
    gm.skinColor2 = engine::Color::black();
    eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
    steps(2);
    GameObject* blue = eng_.scene().find("Perso");
    GameObject* red = eng_.scene().find("Perso 2");
    ASSERT_TRUE(blue && red);
    EXPECT_TRUE(blue->getComponentsInChildren<Articulation>(true).empty());
    const auto redOutlines = red->getComponentsInChildren<Articulation>(true);
    EXPECT_GE(redOutlines.size(), 12u) << "head, torso, arms, hand, legs and feet";
    for (Articulation* a : redOutlines)
        EXPECT_EQ(a->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());

    gm.Outline1 = true;
    gm.skinColor = engine::Color::rgb(40, 160, 90);
    eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
    steps(2);
    const auto blueOutlines = eng_.scene().find("Perso")->getComponentsInChildren<Articulation>(true);
    ASSERT_FALSE(blueOutlines.empty());
    for (Articulation* a : blueOutlines)
        EXPECT_NE(a->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
}

// A knock-out plays a beat of slow motion with the camera closing in on the loser, then the card.
TEST_F(DuelRound, KnockOutGetsASlowMotionBeatAndACameraPushBeforeTheCard) {
    fight(1);
    auto* view = eng_.scene().find("Main Camera")->getComponent<engine::Camera>();
    const float sizeBefore = view->orthographicSize;
    bar("BarreGauche").Hp = 0;  // the blue fighter is knocked out
    steps(2);
    CanvasGamePlay& screen = *CanvasGamePlay::instance;
    ASSERT_TRUE(screen.inBeat());
    EXPECT_FALSE(screen.uiGameOver->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), CanvasGamePlay::kBeatTimeScale);
    int frames = 0;
    for (; frames < 100 && screen.inBeat(); ++frames) steps(1);
    EXPECT_FALSE(screen.inBeat());
    // Headless, a frame lasts one step of game time divided by the time scale.
    EXPECT_NEAR(static_cast<float>(frames + 2) * engine::Time::fixedDeltaTime() / CanvasGamePlay::kBeatTimeScale,
                CanvasGamePlay::kBeatSeconds, 0.2f);
    EXPECT_TRUE(screen.uiGameOver->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_LT(view->orthographicSize, sizeBefore - 1) << "pushed in";
    const engine::Vec2 loser = eng_.scene().find("Corps")->transform().position().xy();
    const engine::Vec2 winner = eng_.scene().find("Corps d")->transform().position().xy();
    const engine::Vec2 at = view->transform().position().xy();
    EXPECT_LT(engine::Vec2::distance(at, loser), engine::Vec2::distance(at, winner)) << "on the loser";
}

// Escape and a pad's start button open the pause panel; the game stands still under it until
// RESUME, RESTART plays the round again with the score kept, HOME leads to the title; the result
// card has its own way home, and Escape leaves it alone.
TEST_F(DuelRound, PausePanelFreezesTheFightAndLeadsOut) {
    Skirmish::GameManager& gm = fight(22);
    gm.GaucheVictory = 2;
    auto escape = [&] {
        input_.injectKey("Escape", true);
        steps(1);
        input_.injectKey("Escape", false);
        steps(1);
    };
    auto screen = [] { return CanvasGamePlay::instance.get(); };
    ASSERT_TRUE(screen());
    escape();
    ASSERT_TRUE(screen()->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(screen()->panelPause->activeSelf());
    const auto stepsBefore = engine::Time::fixedStepCount();
    const engine::Vec3 head = eng_.scene().find("Tete")->transform().position();
    input_.injectStick(engine::StickSide::Left, {1, 0});
    steps(60);
    EXPECT_EQ(engine::Time::fixedStepCount(), stepsBefore) << "no physics under the panel";
    EXPECT_EQ(eng_.scene().find("Tete")->transform().position(), head);
    input_.releaseStick(engine::StickSide::Left);

    screen()->BtnResume->click();
    EXPECT_FALSE(screen()->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    steps(5);
    EXPECT_GT(engine::Time::fixedStepCount(), stepsBefore);
    EXPECT_FALSE(screen()->panelPause->activeSelf());

    // The second pad's start button, through SDL's event.
    ASSERT_EQ(input_.attachGamepad(7), 0);
    ASSERT_EQ(input_.attachGamepad(8), 1);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 8;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input_.handleEvent(e);
    steps(1);
    ASSERT_TRUE(screen()->paused());
    // A new scene may reuse the old screen's memory: tell them apart by serial, not address.
    const std::uint64_t before = screen()->serial();
    screen()->BtnRestart->click();
    steps(2);
    ASSERT_TRUE(screen());
    EXPECT_NE(screen()->serial(), before) << "the round loaded again";
    EXPECT_FALSE(screen()->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(gm.GaucheVictory, 2);
    EXPECT_TRUE(screen()->panel321->activeSelf()) << "from its countdown";

    escape();
    screen()->BtnPauseHome->click();
    steps(2);
    EXPECT_EQ(eng_.scenes().activeSceneName(), CanvasGamePlay::kHomeScene);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(gm.GaucheVictory, 0);

    // The result card: Escape leaves it, its home button leads out.
    fight(22);
    steps(10);
    bar("BarreDroite").Hp = 0;
    steps(30);
    ASSERT_TRUE(screen()->uiGameOver->activeSelf());
    EXPECT_TRUE(screen()->BtnHome->gameObject().activeInHierarchy());
    EXPECT_FALSE(screen()->BtnPause->gameObject().activeInHierarchy());
    escape();
    EXPECT_FALSE(screen()->paused());
    steps(600);
    EXPECT_EQ(eng_.scenes().activeSceneName(), CanvasGamePlay::kFightScene) << "the card waits for the player";
    screen()->BtnHome->click();
    steps(2);
    EXPECT_EQ(eng_.scenes().activeSceneName(), CanvasGamePlay::kHomeScene);
}

// With the stick kept up the charged jump lifts the fighter a body's height and it comes down
// within about 3 s, falling like a body rather than sinking from its raised hand.
TEST_F(DuelRound, JumpWithTheStickKeptUpLandsWithinThreeSeconds) {
    fight(1);
    auto lowestFoot = [&] {
        return std::min(eng_.scene().find("Pied")->transform().position().y,
                        eng_.scene().find("Pied 2")->transform().position().y);
    };
    auto* chest = eng_.scene().find("Corps")->getComponent<engine::Rigidbody2D>();
    const float ground = lowestFoot();
    input_.injectStick(engine::StickSide::Left, {0, 1});
    const float dt = engine::Time::fixedDeltaTime();
    int takeOff = -1, landing = -1;
    float peak = ground, fastestFall = 0;
    for (int step = 0; step < 600 && landing < 0; ++step) {
        steps(1);
        const float foot = lowestFoot();
        if (takeOff < 0 && foot > ground + 0.8f) takeOff = step;
        if (takeOff >= 0) {
            peak = std::max(peak, foot);
            fastestFall = std::max(fastestFall, -chest->velocity().y);
            if (foot < ground + 0.3f) landing = step;
        }
    }
    ASSERT_GE(takeOff, 0) << "no jump";
    ASSERT_GE(landing, 0) << "still in the air after " << 600 * dt << " s";
    const float airborne = static_cast<float>(landing - takeOff) * dt;
    EXPECT_LE(airborne, 3.0f);
    EXPECT_GE(peak - ground, 2.0f) << "a real jump";
    EXPECT_GE(fastestFall, 6.0f) << "it falls, it does not sink";
    RecordProperty("airborneSeconds", std::to_string(airborne));
}

}  // namespace
}  // namespace game
