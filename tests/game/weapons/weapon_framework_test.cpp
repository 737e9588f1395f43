/*
 * Steps a headless engine frame by frame to check when a weapon on the shared base reads its aim,
 * arms a flick and fires it. A fixture holds the scene, both sticks and two small probe weapons;
 * its tests write the stick state by hand or, in one case, send SDL events, then read back what
 * the probes recorded. The later tests build their own engine or none, and cover the object pool,
 * the ghost state, the layer matrix and the lifetime helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/app_time_or_col.h"
#include "game/weapons/distance_correction.h"
#include "game/weapons/ghost_state.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_pool.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// The smallest weapon on the skeleton: counters, aim read, gesture while ready, a reload on use.
class FlickProbe : public WeaponBase {
    ENGINE_COMPONENT("FlickProbe")
public:
    bool freeze = false;
    int reload = 0;
    std::vector<int> firedAt;

    // The counters move before anything is tested, so a Cooldown of 161 set from outside is
    // already 160 when the first step reads the aim. readAim stands left of the && and so runs in
    // each step, which keeps Power following the stick during a reload; only testGesture waits for
    // Cooldown to reach 0.
    void fixedUpdate() override {
        timeFirsAtt += 1;
        Cooldown -= 1;
        if (readAim(Power, freeze) && Cooldown <= 0) testGesture();
        if (takeFlick()) {
            firedAt.push_back(timeFirsAtt);
            // Loaded after this step's decrement: with 50 the next step sees 49, and the gesture
            // is tested again from the 50th step after the flick.
            Cooldown = reload;
        }
    }
};

class WeaponFrameworkTest : public ::testing::Test {
protected:
    // Time and physics settings belong to the classes, not to eng_, so values left by an earlier
    // test would carry over without these two resets. Modes and sides are set before the first
    // frame, by whose end the probes have looked up their references.
    WeaponFrameworkTest() {
        engine::Engine::resetTime();
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        gm_->OnePlayer = false;
        left_ = &s.createObject("Left Joystick").addComponent<LeftJoystick>();
        right_ = &s.createObject("Right Joystick").addComponent<RightJoystick>();
        GameObject& hand2 = s.createObject("bout2");
        steer2_ = &hand2.addComponent<PlayerDirection>();
        steer2_->setEnabled(false);  // its direction is set by hand here
        probe_ = &s.createObject("Probe").addComponent<FlickProbe>();
        probe2_ = &s.createObject("Probe 2").addComponent<FlickProbe>();
        probe2_->PlayerOneOrTwo = true;
    }
    // Empties the scene while world_ and eng_ still exist; members are destroyed only after this
    // body has run.
    ~WeaponFrameworkTest() override { eng_.scene().clearAll(); }

    // One step with the left stick at `v` (0.25 is a full push), touched or lifted.
    void step(Vec2 v, bool touching) {
        left_->inputVector = {v, 0};
        left_->IsTouching = touching;
        eng_.headlessFrame();
    }
    void hold(Vec2 v, int steps) {
        for (int i = 0; i < steps; ++i) step(v, true);
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    LeftJoystick* left_ = nullptr;
    RightJoystick* right_ = nullptr;
    PlayerDirection* steer2_ = nullptr;
    FlickProbe* probe_ = nullptr;
    FlickProbe* probe2_ = nullptr;
};

// Longer than the 0.2 a push needs to arm a flick; as an aim it reads as the unit vector (1, 0).
constexpr Vec2 kPush{0.25f, 0};

TEST_F(WeaponFrameworkTest, StartUpFindsControllerSticksAndSecondFightersSteering) {
    eng_.headlessFrame();
    EXPECT_EQ(probe_->gManag.get(), gm_);
    EXPECT_EQ(probe_->SkinChoose.get(), gm_);
    EXPECT_EQ(probe_->Manager.get(), &gm_->gameObject());
    EXPECT_EQ(probe_->leftJoystick.get(), left_);
    EXPECT_EQ(probe_->DirPlayer.get(), nullptr);
    EXPECT_EQ(probe2_->DirPlayer.get(), steer2_);
}

TEST_F(WeaponFrameworkTest, NoFlickFiresInTheFirst101Steps) {
    // Flicks inside the opening steps do nothing, even lifted.
    hold(kPush, 40);
    step({}, false);
    hold(kPush, 30);
    for (int i = 0; i < 30; ++i) step({}, false);  // step 101
    EXPECT_TRUE(probe_->firedAt.empty());
    EXPECT_FALSE(probe_->PowerhitReady);
}

TEST_F(WeaponFrameworkTest, EarliestFlickIsLiftedOnStep102) {
    hold(kPush, 100);
    step({}, false);  // step 101: lifted before any armed step
    EXPECT_TRUE(probe_->firedAt.empty());
    hold(kPush, 1);   // step 102 arms
    step({}, false);  // step 103 fires
    ASSERT_EQ(probe_->firedAt.size(), 1u);
    EXPECT_EQ(probe_->firedAt[0], 103);
}

// A flick needs both an armed stick and a lifted finger. Returning to the middle leaves
// PowerhitReady set while the touch lasts, and firing clears it, so one push gives one flick. The
// first 110 steps only carry the probe past the opening in which nothing counts.
TEST_F(WeaponFrameworkTest, BackToZeroWhileTouchingDoesNotFireLiftingDoes) {
    hold({}, 110);
    hold(kPush, 5);
    hold({}, 20);  // the finger rests in the middle of the stick
    EXPECT_TRUE(probe_->firedAt.empty());
    EXPECT_TRUE(probe_->PowerhitReady);
    step({}, false);  // lifted
    EXPECT_EQ(probe_->firedAt.size(), 1u);
    EXPECT_FALSE(probe_->PowerhitReady);
    // A push short of 0.2 (how keys and pads steer) never arms; a longer one does.
    hold({0.15f, 0}, 3);
    step({}, false);
    EXPECT_EQ(probe_->firedAt.size(), 1u);
    hold({0.21f, 0}, 3);
    step({}, false);
    EXPECT_EQ(probe_->firedAt.size(), 2u);
}

// Keys and pads steer the stick without ever firing; the ability key and the pad's button play a
// whole flick along the last aim, through SDL's own events.
TEST_F(WeaponFrameworkTest, KeysSteerWithoutFiringAndTheAbilityKeyFires) {
    engine::InputSystem input;
    eng_.addSystem(input);
    auto key = [&](SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        input.handleEvent(e);
    };
    auto padButton = [&](SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        input.handleEvent(e);
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) eng_.headlessFrame();
    };
    frames(110);
    // Walking about, stopping, turning: nothing fires.
    for (SDL_Scancode k : {SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_W, SDL_SCANCODE_D}) {
        key(k, true);
        frames(30);
        EXPECT_TRUE(left_->IsTouching);
        EXPECT_NEAR(left_->inputVector.length(), Joystick::kSteerLength, 1e-5f);
        key(k, false);
        frames(5);
    }
    EXPECT_TRUE(probe_->firedAt.empty());
    // D was the last key of the walk, so the remembered aim is its direction, kept through the
    // five frames after its release.
    EXPECT_EQ(probe_->Power, (Vec2{1, 0})) << "the aim still follows the keys";

    // The ability key: one flick along the last aim, also while steering.
    key(SDL_SCANCODE_SPACE, true);
    frames(4);
    key(SDL_SCANCODE_SPACE, false);
    frames(2);
    ASSERT_EQ(probe_->firedAt.size(), 1u);
    EXPECT_EQ(probe_->Power, (Vec2{1, 0}));
    key(SDL_SCANCODE_W, true);
    frames(10);
    key(SDL_SCANCODE_SPACE, true);
    frames(4);
    // The flick is complete within four frames of the press, while the key is still down;
    // releasing it adds none, as the last check of this block shows.
    EXPECT_EQ(probe_->firedAt.size(), 2u);
    EXPECT_EQ(probe_->Power, (Vec2{0, 1}));
    EXPECT_TRUE(left_->IsTouching) << "held keys steer again after the flick";
    key(SDL_SCANCODE_SPACE, false);
    key(SDL_SCANCODE_W, false);
    frames(3);
    EXPECT_EQ(probe_->firedAt.size(), 2u);

    // The second player: Return, and the second pad's A button.
    key(SDL_SCANCODE_RETURN, true);
    frames(4);
    key(SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(probe2_->firedAt.size(), 1u);
    EXPECT_EQ(probe2_->Power, (Vec2{-1, 0})) << "before any aim, the way the second fighter faces";
    ASSERT_EQ(input.attachGamepad(41), 0);
    ASSERT_EQ(input.attachGamepad(42), 1);
    // Pads are told apart by the id in the event: 41 took slot 0 and 42 slot 1, so a press from 42
    // belongs to the second player.
    padButton(42, SDL_CONTROLLER_BUTTON_A, true);
    frames(4);
    padButton(42, SDL_CONTROLLER_BUTTON_A, false);
    frames(1);
    EXPECT_EQ(probe2_->firedAt.size(), 2u);
    EXPECT_EQ(probe_->firedAt.size(), 2u) << "the first pad's player did not press";
}

TEST_F(WeaponFrameworkTest, CooldownHoldsTheGestureAndTheAimMemoryTracksTheStick) {
    probe_->reload = 50;
    hold({}, 110);
    hold(kPush, 2);
    step({}, false);
    ASSERT_EQ(probe_->firedAt.size(), 1u);
    EXPECT_EQ(probe_->Power, (Vec2{1, 0}));
    // During the reload no flick counts, but the memory follows the stick.
    hold({0, -0.2f}, 5);
    step({}, false);
    EXPECT_EQ(probe_->firedAt.size(), 1u);
    EXPECT_EQ(probe_->Power, (Vec2{0, -1}));
    // Six steps of the reload are gone, which leaves Cooldown at 44; fifty more take it to -6, so
    // the next push meets a probe that tests the gesture again.
    hold({}, 50);
    hold(kPush, 2);
    step({}, false);
    EXPECT_EQ(probe_->firedAt.size(), 2u);
}

TEST_F(WeaponFrameworkTest, FrozenAimMemoryWhileCooldownIsAtLeast150) {
    probe_->freeze = true;
    probe_->Power = {0, 1};
    probe_->Cooldown = 161;  // 160 in the first step
    hold(kPush, 10);         // cooldown 160 .. 151
    EXPECT_EQ(probe_->Power, (Vec2{0, 1}));
    EXPECT_EQ(probe_->direction, (Vec2{1, 0}));  // the aim itself is read
    hold(kPush, 1);                               // 150: still frozen
    EXPECT_EQ(probe_->Power, (Vec2{0, 1}));
    hold(kPush, 1);  // 149
    EXPECT_EQ(probe_->Power, (Vec2{1, 0}));
}

TEST_F(WeaponFrameworkTest, OnePlayerRightHandedReadsTheRightStick) {
    gm_->OnePlayer = true;
    gm_->LeftUser = false;
    right_->inputVector = {0, 0.25f, 0};
    right_->IsTouching = true;
    eng_.headlessFrame();
    EXPECT_EQ(probe_->direction, (Vec2{0, 1}));
    // The switch takes effect in the next step: the probe turns to the left stick, which is at
    // rest, so the aim becomes zero although the right stick is still pushed.
    gm_->LeftUser = true;
    eng_.headlessFrame();
    EXPECT_EQ(probe_->direction, (Vec2{}));
}

// The computer has no finger to lift, so for it the drop of the steering to zero is the release.
// The right stick is marked as touched all through its turn; a human second fighter is held back
// by exactly that, as the second half shows.
TEST_F(WeaponFrameworkTest, ComputerFlicksWhenItsSteeringDropsToZero) {
    steer2_->AI = true;
    right_->IsTouching = true;  // a human's stick state must not matter to the computer
    for (int i = 0; i < 110; ++i) {
        steer2_->direction = {0, -1};
        eng_.headlessFrame();
    }
    EXPECT_EQ(probe2_->Power, (Vec2{0, -1}));
    EXPECT_FALSE(probe2_->JoystickOnZero);
    steer2_->direction = {};
    eng_.headlessFrame();
    ASSERT_EQ(probe2_->firedAt.size(), 1u);
    // A second fighter played by a human reads the right stick and its touch.
    steer2_->AI = false;
    right_->inputVector = {0.25f, 0, 0};
    for (int i = 0; i < 3; ++i) eng_.headlessFrame();
    EXPECT_TRUE(probe2_->JoystickOnZero);
    right_->inputVector = {};
    eng_.headlessFrame();
    EXPECT_EQ(probe2_->firedAt.size(), 1u);  // still touching
    right_->IsTouching = false;
    eng_.headlessFrame();
    EXPECT_EQ(probe2_->firedAt.size(), 2u);
}

// --- pools, ghost, layers and the lifetime helpers

GameObject& pooled(engine::Scene& s, const char* name) {
    // Without gravity and with mass 1, the velocity after one step comes from the impulse alone
    // and has the same number: an impulse of 2 gives 2. The object starts switched off because
    // that is how the pool knows it is free.
    GameObject& o = s.createObject(name);
    auto& rb = o.addComponent<engine::Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setMass(1);
    o.addComponent<engine::BoxCollider2D>().setSize({0.2f, 0.2f});
    o.setActive(false);
    return o;
}

// An object is free for the pool while inactive and taken while active. A goes out as the first
// free entry, then B, then nothing is left; switching A off is all it takes to have it handed out
// again.
TEST(WeaponPoolTest, ExhaustedPoolSpawnsNothingUntilOneReturns) {
    engine::Engine eng;
    engine::PhysicsWorld world{eng};
    engine::Scene& s = eng.scene();
    std::vector<engine::Ref<GameObject>> pool{pooled(s, "A"), pooled(s, "B")};
    GameObject* a = WeaponPool::spawn(pool, {1, 2}, 90);
    GameObject* b = WeaponPool::spawn(pool, {3, 4}, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "A");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position().xy(), (Vec2{1, 2}));
    EXPECT_EQ(WeaponPool::spawn(pool, {0, 0}, 0), nullptr);
    a->setActive(false);
    EXPECT_EQ(WeaponPool::spawn(pool, {5, 5}, 0), a);

    // Relative impulses turn with the object, world ones do not.
    WeaponPool::place(*a, {5, 5}, 90);
    // At 90 degrees the local push (0, 2) becomes (-2, 0) in the world, while b's world push stays
    // (0, 2).
    WeaponPool::impulseRelative(*a, {0, 2});
    WeaponPool::impulseWorld(*b, {0, 2});
    eng.fixedStep();
    const Vec2 va = a->getComponent<engine::Rigidbody2D>()->velocity();
    const Vec2 vb = b->getComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(va.x, -2, 1e-3);
    EXPECT_NEAR(va.y, 0, 1e-3);
    EXPECT_NEAR(vb.x, 0, 1e-3);
    EXPECT_NEAR(vb.y, 2, 1e-3);
    s.clearAll();
}

// The last argument of enter decides whether the weapon is spared (true) or goes along (false).
// restore does not bring back the layer an object had before but gives it the fighter's layer: in
// the second round blade was on 12 before the ghost and comes out on 8.
TEST(GhostStateTest, FadesAndFreesTheFighterThenRestoresItsLayer) {
    engine::Engine eng;
    engine::Scene& s = eng.scene();
    auto& gm = s.createObject("GameManager").addComponent<Skirmish::GameManager>();
    GameObject& root = s.createObject("Perso 2");
    GameObject& arm = s.createObject("Bras", &root);
    arm.setLayer(11);
    auto& armSprite = arm.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(1));
    GameObject& blade = s.createObject("Lame", &arm);
    blade.setLayer(12);
    blade.setTag("arme");
    auto& bladeSprite = blade.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(1));
    GameObject& mount = s.createObject("Weapons", &root);  // no sprite: left alone
    mount.setLayer(11);

    GhostState::enter(root, GhostState::kAlpha, true);
    EXPECT_EQ(arm.layer(), 20);
    EXPECT_FLOAT_EQ(armSprite.color.a, 0.35f);
    EXPECT_EQ(blade.layer(), 12);
    EXPECT_FLOAT_EQ(bladeSprite.color.a, 1);
    EXPECT_EQ(mount.layer(), 11);

    GhostState::restore(root, true, &gm, true);
    EXPECT_EQ(arm.layer(), 11);
    EXPECT_FLOAT_EQ(armSprite.color.a, 1);

    GhostState::enter(root, 0, false);  // the shuriken's dash takes the weapon along
    EXPECT_EQ(blade.layer(), 20);
    gm.TwoPlayerSurvival = true;
    GhostState::restore(root, true, &gm, false);
    EXPECT_EQ(arm.layer(), 8);
    EXPECT_EQ(blade.layer(), 8);
    // Without a manager the side alone decides: 8 for the first fighter, 11 for the second.
    EXPECT_EQ(GhostState::restoredLayer(false, nullptr), 8);
    EXPECT_EQ(GhostState::restoredLayer(true, nullptr), 11);
    s.clearAll();
}

// True means that two layers ignore each other. Layers 8 and 9 are the first fighter's body and
// weapon, 11 and 12 the second's, and 20 is the ghost's. A weapon passes through its own fighter
// but meets the other side's body and weapon. The matrix is static, hence the reset before and
// after.
TEST(WeaponLayersTest, DuelMatrix) {
    using engine::Physics2D;
    Physics2D::resetSettings();
    WeaponLayers::applyDuelMatrix();
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 12));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 18));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 11));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 12));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 11));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(18, 11));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 11));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(20, 0));  // ghosts still stand on the floor
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
    Physics2D::resetSettings();
}

TEST(LifetimeHelpersTest, DistanceCorrectionSendsThePooledObjectHome) {
    engine::Engine eng;
    engine::Scene& s = eng.scene();
    GameObject& o = s.createObject("Fleche");
    o.transform().setPosition({1, 2, 3});
    o.transform().setRotation(30);
    auto& dc = o.addComponent<DistanceCorrection>();
    EXPECT_EQ(dc.InitPosition, (Vec2{1, 2}));
    o.setActive(false);
    o.transform().setPosition({4, 4, 0});  // placed by its weapon, then switched on
    o.setActive(true);
    EXPECT_EQ(dc.InitPosition, (Vec2{4, 4}));
    o.transform().setPosition({9, -3, 1});
    o.transform().setRotation(75);
    // Switching off is what sends it home: x and y from InitPosition, z as 0 rather than the
    // present 1, and the angle of 30 it had when switched on, not 75.
    o.setActive(false);
    EXPECT_EQ(o.transform().position(), (engine::Vec3{4, 4, 0}));
    EXPECT_FLOAT_EQ(o.transform().rotation(), 30);
    s.clearAll();
}

TEST(LifetimeHelpersTest, AppTimeOrColRaisesItsObjectOnStep30OrAtFirstContact) {
    engine::Engine eng;
    engine::Scene& s = eng.scene();
    GameObject& spike = s.createObject("Montagne");
    spike.setActive(false);
    GameObject& seed = s.createObject("Graine");
    auto& app = seed.addComponent<appTimeOrCol>();
    app.ObjectApparaitre = spike;
    seed.transform().setPosition({3, 1, 0});
    for (int i = 0; i < 29; ++i) eng.headlessFrame();
    EXPECT_TRUE(seed.activeSelf());
    EXPECT_EQ(app.time, 29);
    // The 30th step: the seed switches itself off, the other object appears at the seed's place,
    // and the counter is back at 0 for the next use.
    eng.headlessFrame();
    EXPECT_FALSE(seed.activeSelf());
    EXPECT_TRUE(spike.activeSelf());
    EXPECT_EQ(spike.transform().position().xy(), (Vec2{3, 1}));
    EXPECT_EQ(app.time, 0);

    seed.setActive(true);
    seed.transform().setPosition({-2, 0, 0});
    eng.headlessFrame();
    // Delivered by hand with an empty collision after a single step, so this ending cannot come
    // from the timer. The spike is still active from the first run; its new position is what shows
    // that it was raised again.
    app.onCollisionEnter2D(engine::Collision2D{});
    EXPECT_FALSE(seed.activeSelf());
    EXPECT_EQ(spike.transform().position().xy(), (Vec2{-2, 0}));
    s.clearAll();
}

}  // namespace
}  // namespace game
