/*
 * Checks how a lethal zone ends a round: who loses on a touch, what is counted, frozen and shown,
 * when the rating prompt comes up and how it is answered, and how the two kinds of screen fade
 * move. The fixture builds a small scene through the scene loader; tests then call a zone's
 * callbacks directly or let the physics deliver the contact. Round counters live in the game
 * manager and the rating answer in the settings store, and both outlast a scene reload. After a
 * reload a test must therefore refresh its cached pointers and reset the values it relies on.
 */
#include "game/core/endgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_manager.h"
#include "game/core/transision_scene.h"
#include "game/core/transition_in_scene.h"
#include "game/economy/saved_keys.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// The weapon whose parts sit on their fighter's own layer pair (18 / 19).
class Boot : public engine::Component {
    ENGINE_COMPONENT("Boot")
};

// Fills in just what a zone callback is given for a touch. The collider stays null when the object
// has none, as with the bare parts used by the prompt tests.
engine::Collision2D touchBy(GameObject& o) {
    engine::Collision2D c;
    c.gameObject = &o;
    c.collider = o.getComponent<engine::Collider2D>();
    c.contactCount = 1;
    return c;
}

// A duel scene reduced to what a round end touches: the controller, both heads, the result
// screen, the banner, the rating prompt and its joysticks, and two lethal zones.
class EndgameTest : public ::testing::Test {
protected:
    // Members are set up in the order they are declared, so store_ exists before its address is
    // installed here, and previous_ keeps the store that was active so the destructor can put it
    // back. The body can load the scene because heads_, zones_ and builds_, which build() writes
    // to, are ready by then.
    EndgameTest() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Log::clear();
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
        eng_.scenes().registerScene("duel 1", [this](engine::Scene& s) { build(s); });
        eng_.scenes().loadImmediately(eng_.scene(), "duel 1");
    }
    ~EndgameTest() override {
        // The instance pointers and the installed store outlast the fixture, so they are let go
        // here, while the engine and store_ still exist; otherwise the next test would find a
        // manager from this one and build() would not create its own.
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    void build(engine::Scene& s) {
        // The manager outlives a reload of the scene, so a new one is made only when there is
        // none. This is what carries nombreParty from one round to the next.
        if (!Skirmish::GameManager::instance) {
            GameObject& gm = s.createObject("GameManager");
            gm.addComponent<Skirmish::GameManager>();
        }
        auto& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().orthographicSize = 5;
        for (const char* name : {"Tete", "Tete (3)"}) {
            GameObject& head = s.createObject(name);
            // The fifth character tells the heads apart: Tete ends there, giving x -3, and Tete
            // (3) has a space, giving 3. At height 20 and without gravity they stay clear of the
            // zones at -20.
            head.transform().setPosition({name[4] ? 3.0f : -3.0f, 20, 0});
            head.addComponent<engine::Rigidbody2D>().setGravityScale(0);
            heads_.push_back(head.getComponent<engine::Rigidbody2D>());
        }
        s.createObject("CanvasGamePlay").addComponent<CanvasGamePlay>();
        s.createObject("EndMessage").addComponent<engine::SpriteRenderer>().setEnabled(false);
        GameObject& rate = s.createObject("Rate");
        rate.addComponent<engine::SpriteRenderer>().setEnabled(false);
        for (auto [name, x] : {std::pair{"Yes", -2.0f}, std::pair{"No", 2.0f}}) {
            GameObject& b = s.createObject(name, &rate);
            b.transform().setPosition({x, 0, 0});
            auto& c = b.addComponent<engine::BoxCollider2D>();
            c.setSize({2, 2});
            c.setIsTrigger(true);
            c.setEnabled(false);
        }
        s.createObject("Right Joystick");
        s.createObject("Left Joystick");
        for (const char* name : {"Piques", "Eau"}) {
            GameObject& z = s.createObject(name);
            z.transform().setPosition({name[0] == 'P' ? -3.0f : 3.0f, -20, 0});
            z.addComponent<engine::BoxCollider2D>().setSize({4, 1});
            zones_.push_back(&z.addComponent<endgame>());
        }
        GameObject& fade = s.createObject("Fondu");
        fade.addComponent<engine::SpriteRenderer>();
        fade.addComponent<TransisionScene>();
        ++builds_;
    }
    // build() appends to the lists on each load, so after a reload they still begin with pointers
    // into the cleared scene. This empties them and looks the objects up again; call it after a
    // reload and before using heads_ or zones_.
    void rebuildRefs() {
        heads_.clear();
        zones_.clear();
        for (const char* name : {"Tete", "Tete (3)"}) heads_.push_back(eng_.scene().find(name)->getComponent<engine::Rigidbody2D>());
        zones_ = eng_.scene().findObjectsOfType<endgame>();
    }

    Skirmish::GameManager& gm() { return *Skirmish::GameManager::instance; }
    // Also finds inactive objects, which the joystick checks need once the prompt has switched
    // them off. The name must exist, since the first match is taken without a check.
    GameObject& object(const char* name) { return *eng_.scene().findAll(name, true).front(); }
    GameObject& part(const char* name, int layer) {
        GameObject& o = eng_.scene().createObject(name);
        o.setLayer(layer);
        return o;
    }
    bool promptShown() {
        return object("Rate").getComponent<engine::SpriteRenderer>()->enabled() &&
               object("Yes").getComponent<engine::BoxCollider2D>()->enabled();
    }
    Vec2 screenOf(const char* name) {
        return engine::Camera::main()->worldToScreenPoint(object(name).transform().position().xy());
    }
    // Press and release each get a frame of their own, so both phases of the same finger are
    // played out.
    void tap(Vec2 screen) {
        input_.injectTouch(1, engine::TouchPhase::Began, screen);
        eng_.headlessFrame();
        input_.injectTouch(1, engine::TouchPhase::Ended, screen);
        eng_.headlessFrame();
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
    std::vector<engine::Rigidbody2D*> heads_;
    std::vector<endgame*> zones_;
    int builds_ = 0;
};

TEST_F(EndgameTest, WhoLosesOnATouch) {
    struct Case {
        const char* name;
        int layer;
        bool boot;
        int winner;  // 0 no ending, 1 first fighter, 2 second fighter
    };
    // Layers 8 and 18 belong to the first fighter and 11 and 19 to the second; the owner of the
    // touching part loses, so layer 8 gives winner 2. The two slices sit on body layers and are
    // let through by name, while parts on layers 9, 12, 0 and 20 end nothing here.
    const Case cases[] = {
        {"Cuisse", 8, false, 2},
        {"Cuisse d", 11, false, 1},
        {"Slice Teleportation", 8, false, 0},
        {"Slice Teleportation", 11, false, 0},
        {"Boot", 18, true, 2},  // the first fighter's boot: the first fighter loses
        {"Boot", 19, true, 1},
        {"Lame", 9, false, 0},
        {"Lame", 12, false, 0},
        {"Caisse", 0, false, 0},
        {"Bras", 20, false, 0},
    };
    for (const Case& c : cases) {
        for (bool trigger : {false, true}) {
            // An ending freezes the heads, switches off the zones and sets STOP, so each
            // combination needs a fresh scene. The step lets the new objects start, and the
            // counters are zeroed by hand because the manager is kept.
            eng_.scenes().loadImmediately(eng_.scene(), "duel 1");
            rebuildRefs();
            eng_.fixedStep();
            gm().GaucheVictory = gm().DroiteVictory = gm().nombreParty = 0;
            GameObject& o = part(c.name, c.layer);
            if (c.boot) o.addComponent<Boot>();
            auto& col = o.addComponent<engine::BoxCollider2D>();
            // The callbacks are called without a physical contact; a trigger hands over the bare
            // collider and a collision a Collision2D, and both have to reach the same verdict.
            if (trigger) zones_[0]->onTriggerEnter2D(col);
            else zones_[0]->onCollisionEnter2D(touchBy(o));
            const std::string what = std::string(c.name) + " on " + std::to_string(c.layer) + (trigger ? " (trigger)" : "");
            EXPECT_EQ(gm().GaucheVictory, c.winner == 1 ? 1 : 0) << what;
            EXPECT_EQ(gm().DroiteVictory, c.winner == 2 ? 1 : 0) << what;
            EXPECT_EQ(gm().nombreParty, c.winner ? 1 : 0) << what;
            EXPECT_EQ(zones_[0]->STOP, c.winner != 0) << what;
            if (c.winner) {
                EXPECT_EQ(CanvasGamePlay::instance->shownWinner(), c.winner) << what;
                for (auto* head : heads_) EXPECT_EQ(head->constraints(), engine::RigidbodyConstraints2D::FreezeAll) << what;
                for (endgame* z : zones_) EXPECT_FALSE(z->getComponent<engine::BoxCollider2D>()->enabled()) << what;
                EXPECT_TRUE(object("EndMessage").getComponent<engine::SpriteRenderer>()->enabled()) << what;
            }
        }
    }
}

TEST_F(EndgameTest, BothFightersTouchingInOneStepEndTheRoundOnce) {
    eng_.fixedStep();
    // One part of each fighter falls onto its own zone; both land in the same step.
    for (auto [name, layer, x] : {std::tuple{"Tibia", 8, -3.0f}, std::tuple{"Tibia d", 11, 3.0f}}) {
        GameObject& o = part(name, layer);
        // The zones are 1 high at -20, so their top is at -19.5; a part of height 0.5 at -19 has
        // its lower edge at -19.25. Both parts cross the same gap of 0.25 at the same speed, which
        // makes them land in the same step.
        o.transform().setPosition({x, -19.0f, 0});
        auto& rb = o.addComponent<engine::Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setVelocity({0, -10});
        o.addComponent<engine::BoxCollider2D>().setSize({0.5f, 0.5f});
    }
    for (int i = 0; i < 30; ++i) eng_.fixedStep();
    EXPECT_EQ(gm().nombreParty, 1);
    EXPECT_EQ(gm().GaucheVictory + gm().DroiteVictory, 1);
    // Each zone had one toucher; only the first contact processed counted.
    const int winner = CanvasGamePlay::instance->shownWinner();
    EXPECT_EQ(winner, gm().GaucheVictory == 1 ? 1 : 2);
    // STOP is set on both zones although one contact decided the round, so the zone that did not
    // decide it knows of the end too.
    for (endgame* z : zones_) EXPECT_TRUE(z->STOP);
}

TEST_F(EndgameTest, IntangiblePartsEndTheRoundOnlyInBombZonesByTheirFighterRoot) {
    struct Case {
        const char* root;
        bool bomb;
        int winner;
    };
    // Layer 20 does not say whose part it is, so the name of the root object decides: Perso loses
    // to fighter 2, Perso 2 to fighter 1. Without Bomb, or under a root that is no fighter, the
    // entry ends nothing.
    for (const Case c : {Case{"Perso", true, 2}, Case{"Perso 2", true, 1}, Case{"Perso", false, 0}, Case{"Arene", true, 0}}) {
        eng_.scenes().loadImmediately(eng_.scene(), "duel 1");
        rebuildRefs();
        eng_.fixedStep();
        gm().GaucheVictory = gm().DroiteVictory = gm().nombreParty = 0;
        engine::Log::clear();
        zones_[0]->Bomb = c.bomb;
        GameObject& root = eng_.scene().createObject(c.root);
        GameObject& o = eng_.scene().createObject("Bras", &root);
        o.setLayer(20);
        auto& col = o.addComponent<engine::BoxCollider2D>();
        zones_[0]->onTriggerEnter2D(col);
        EXPECT_EQ(gm().GaucheVictory, c.winner == 1 ? 1 : 0) << c.root;
        EXPECT_EQ(gm().DroiteVictory, c.winner == 2 ? 1 : 0) << c.root;
        EXPECT_TRUE(engine::Log::contains("bomb coll"));
        // Entries after the end are still logged but change nothing.
        engine::Log::clear();
        zones_[0]->onTriggerEnter2D(col);
        EXPECT_TRUE(engine::Log::contains("bomb coll"));
        EXPECT_EQ(gm().nombreParty, c.winner ? 1 : 0) << c.root;
    }
}

TEST_F(EndgameTest, RatingPromptThresholds) {
    struct Case {
        int roundsBefore;
        bool firstWins;
        bool bombPath;
        int hasRated;
        bool shown;
    };
    const Case cases[] = {
        {5, true, false, 0, false},  // sixth round
        {6, true, false, 0, true},   // the seventh round is the first that can ask
        {30, true, false, 0, true},
        {6, false, false, 0, false},  // only after a win of the first fighter
        {6, true, false, 1, false},   // answered once: never again
        {18, true, true, 0, false},   // the intangible-part path asks from the twentieth round
        {19, true, true, 0, true},
    };
    for (const Case& c : cases) {
        eng_.scenes().loadImmediately(eng_.scene(), "duel 1");
        rebuildRefs();
        eng_.fixedStep();
        // The store outlasts the reload, so the answer of the case before would carry over if it
        // were not written anew.
        write(keys::hasRated, c.hasRated);
        // The ending adds the round being played, so the value is one short of the round under
        // test: 6 makes it the seventh, 19 the twentieth.
        gm().nombreParty = c.roundsBefore;
        if (c.bombPath) {
            zones_[0]->Bomb = true;
            GameObject& root = eng_.scene().createObject("Perso 2");
            GameObject& o = eng_.scene().createObject("Bras", &root);
            o.setLayer(20);
            zones_[0]->onTriggerEnter2D(o.addComponent<engine::BoxCollider2D>());
        } else {
            GameObject& o = part("Cuisse", c.firstWins ? 11 : 8);
            zones_[0]->onCollisionEnter2D(touchBy(o));
        }
        const std::string what = std::to_string(c.roundsBefore + 1) + (c.bombPath ? " bomb" : "");
        EXPECT_EQ(promptShown(), c.shown) << what;
        EXPECT_EQ(object("Right Joystick").activeSelf(), !c.shown) << what;
        EXPECT_EQ(object("Left Joystick").activeSelf(), !c.shown) << what;
        EXPECT_EQ(zones_[0]->timeToReset, c.shown ? endgame::kRateAnswerSteps : 1) << what;
    }
}

TEST_F(EndgameTest, AnsweringNoClosesThePromptForGood) {
    eng_.fixedStep();
    gm().nombreParty = 6;
    zones_[1]->onCollisionEnter2D(touchBy(part("Cuisse d", 11)));
    ASSERT_TRUE(promptShown());
    tap({5, 5});  // nothing there
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(readInt(keys::hasRated), 0);
    tap(screenOf("No"));
    EXPECT_EQ(readInt(keys::hasRated), 1);
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(object("No").getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(object("Right Joystick").activeSelf());
    EXPECT_TRUE(object("Left Joystick").activeSelf());

    // The next seventh-or-later win does not ask again.
    eng_.scenes().loadImmediately(eng_.scene(), "duel 1");
    rebuildRefs();
    eng_.fixedStep();
    // The count was 7 after the first win and goes on from there, so the number of rounds alone
    // would allow the prompt; the stored answer holds it back.
    zones_[0]->onCollisionEnter2D(touchBy(part("Cuisse d", 11)));
    EXPECT_GE(gm().nombreParty, 7);
    EXPECT_FALSE(promptShown());
}

TEST_F(EndgameTest, AnsweringYesRecordsTheRating) {
    eng_.fixedStep();
    gm().nombreParty = 6;
    zones_[0]->onCollisionEnter2D(touchBy(part("Cuisse d", 11)));
    ASSERT_TRUE(promptShown());
    tap(screenOf("Yes"));
    // Yes stores the same value as No, so hasRated says that the player has answered and not what
    // the answer was.
    EXPECT_EQ(readInt(keys::hasRated), 1);
    EXPECT_FALSE(endgame::storePageAddress().empty());
}

TEST_F(EndgameTest, PromptIgnoresTouchesWhileHidden) {
    eng_.fixedStep();
    // The colliders are switched on by hand so that they cannot be what stops the tap; it must be
    // ignored because no ending has opened the prompt.
    object("Yes").getComponent<engine::BoxCollider2D>()->setEnabled(true);
    object("No").getComponent<engine::BoxCollider2D>()->setEnabled(true);
    tap(screenOf("No"));
    EXPECT_EQ(readInt(keys::hasRated), 0);
    EXPECT_EQ(zones_[0]->timeToReset, 1);
}

// The counter only clears the fade; the result card stays until the player leaves it, and the
// prompt still answers after the counter has run out.
TEST_F(EndgameTest, CounterClearsTheFadeAt40AndNeverReloadsTheRound) {
    eng_.fixedStep();
    ASSERT_EQ(builds_, 1);
    gm().nombreParty = 6;
    zones_[0]->onCollisionEnter2D(touchBy(part("Cuisse d", 11)));
    ASSERT_TRUE(promptShown());
    // Each frame takes one off: two frames lead from 43 to 41, and the third reaches 40, where the
    // fade object is switched off.
    zones_[0]->timeToReset = 43;
    GameObject& fade = object("Fondu");
    for (int i = 0; i < 2; ++i) eng_.headlessFrame();
    EXPECT_EQ(zones_[0]->timeToReset, 41);
    EXPECT_TRUE(fade.activeSelf());
    eng_.headlessFrame();
    EXPECT_FALSE(fade.activeSelf());  // 40
    // 3000 frames run the counter far past its end, to show that neither a reload nor the closing
    // of the prompt hangs on it.
    for (int i = 0; i < 3000; ++i) eng_.headlessFrame();
    EXPECT_EQ(builds_, 1) << "nothing reloads the round without the player";
    EXPECT_TRUE(promptShown());
    tap(screenOf("No"));
    EXPECT_EQ(readInt(keys::hasRated), 1);
    EXPECT_FALSE(promptShown());
    for (int i = 0; i < 100; ++i) eng_.headlessFrame();
    EXPECT_EQ(builds_, 1);
}

TEST(SceneFades, DarkenAndRevealPerStep) {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};
    TransisionScene* dark = nullptr;
    transitionInScene* flash = nullptr;
    transitionInScene* once = nullptr;
    {
        engine::Scene::BuildScope scope(eng.scene());
        GameObject& a = eng.scene().createObject("Fondu");
        a.addComponent<engine::SpriteRenderer>().color = engine::Color::white();
        dark = &a.addComponent<TransisionScene>();
        dark->Transparent = 0.5f;
        dark->SpeedTrans = 0.2f;
        for (transitionInScene** out : {&flash, &once}) {
            GameObject& b = eng.scene().createObject("Flash");
            b.addComponent<engine::SpriteRenderer>().color = engine::Color{1, 0.5f, 0, 1};
            *out = &b.addComponent<transitionInScene>();
            (*out)->Transparent = 0;
            (*out)->SpeedTrans = 0.3f;
        }
        once->OneTime = true;
    }
    eng.fixedStep();  // start: the scene fade clears, the one-time fade goes in
    EXPECT_FALSE(dark->Transition);
    EXPECT_NEAR(dark->Transparent, 0.3f, 1e-6f);
    const auto* sprite = dark->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->color, (engine::Color{0, 0, 0, dark->Transparent}));
    // From 0.3 the steps give 0.1 and then 0, where the value is held; the third step shows that
    // it does not go below.
    for (int i = 0; i < 3; ++i) eng.fixedStep();
    EXPECT_FLOAT_EQ(dark->Transparent, 0);
    dark->gameObject().setActive(false);
    dark->gameObject().setActive(true);  // enabled again: darkens
    EXPECT_TRUE(dark->Transition);
    // From 0 at 0.2 a step it takes five steps to reach 1, and the sixth shows that it is held
    // there.
    for (int i = 0; i < 6; ++i) eng.fixedStep();
    EXPECT_FLOAT_EQ(dark->Transparent, 1);

    // Flash (not one-time): started idle, then enabled: 0.3, 0.6 and it turns back (0.6 + 0.3 > 0.9).
    EXPECT_FLOAT_EQ(flash->Transparent, 0);
    flash->gameObject().setActive(false);
    flash->gameObject().setActive(true);
    eng.fixedStep();
    EXPECT_NEAR(flash->Transparent, 0.3f, 1e-6f);
    EXPECT_TRUE(flash->Transition);
    eng.fixedStep();
    EXPECT_NEAR(flash->Transparent, 0.6f, 1e-6f);
    EXPECT_FALSE(flash->Transition);
    eng.fixedStep();
    EXPECT_NEAR(flash->Transparent, 0.3f, 1e-6f);
    const auto* flashSprite = flash->getComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(flashSprite->color.g, 0.5f);  // keeps its colour, takes the alpha
    EXPECT_NEAR(flashSprite->color.a, 0.3f, 1e-6f);

    // One-time: goes all the way and stays.
    for (int i = 0; i < 6; ++i) eng.fixedStep();
    // Four steps of 0.3 are enough to fill it up and it has had far more by now, so this checks
    // that it is held at 1 and does not turn back as the flash does.
    EXPECT_FLOAT_EQ(once->Transparent, 1);
    EXPECT_TRUE(once->Transition);
    eng.scene().clearAll();
}

}  // namespace
}  // namespace game
