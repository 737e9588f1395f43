/*
 * Checks how the two-fighter camera chooses its framing, view size and position. Tests place the
 * fighters, set the match flags on the game manager, run headless frames and then read the camera
 * back, while the size table calls the camera script directly. Position checks need many frames
 * first because the view eases towards its target. The game manager is also reachable through a
 * static instance, so each test clears its scene and resets that instance before the next one
 * builds its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/arena/limite_de_la_map.h"
#include "game/core/game_manager.h"
#include "game/fighter/duel_camera.h"

namespace game {
namespace {

using Framing = cameraDualJoystick::Framing;

class DuelCameraTest : public ::testing::Test {
protected:
    DuelCameraTest() {
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        p1_ = &s.createObject("P1");
        p2_ = &s.createObject("P2");
        auto& camObject = s.createObject("Main Camera");
        cam_ = &camObject.addComponent<engine::Camera>();
        follow_ = &camObject.addComponent<cameraDualJoystick>();
        follow_->Joueur = p1_;
        follow_->Joueur2 = p2_;
        follow_->tailleCamera = 9;
        follow_->TwoPlayerFocusValue = 11;
    }
    // Runs while eng_ is still alive, since members are destroyed after this body. The raw
    // pointers below refer to objects in its scene and are dead once it is cleared.
    ~DuelCameraTest() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
    }

    engine::Engine eng_;
    Skirmish::GameManager* gm_ = nullptr;
    engine::GameObject* p1_ = nullptr;
    engine::GameObject* p2_ = nullptr;
    engine::Camera* cam_ = nullptr;
    cameraDualJoystick* follow_ = nullptr;
};

TEST_F(DuelCameraTest, SizesOfEveryFraming) {
    struct Case {
        Framing framing;
        float distance;
        float size;
    };
    // Growth differs by framing. From 11.9 to 16.9 apart, the one-player duel gains 1.0 (10.69 to
    // 11.69) and the two-player duel 1.25. Two-player survival gains 1.0 over 10 units, yet
    // expects 11.0 at 6.9, above the 10.69 that slope would give. Survival alone returns the 7.5
    // passed in.
    for (const Case c : {Case{Framing::DuelOnePlayer, 16.9f, 11.69f}, Case{Framing::DuelTwoPlayers, 16.9f, 11.69f},
                         Case{Framing::SurvivalTwoPlayers, 16.9f, 11.69f}, Case{Framing::DuelOnePlayer, 11.9f, 10.69f},
                         Case{Framing::DuelTwoPlayers, 11.9f, 10.44f}, Case{Framing::DuelOnePlayer, 21.9f, 12.69f},
                         Case{Framing::SurvivalTwoPlayers, 6.9f, 11.0f}, Case{Framing::SurvivalTwoPlayers, 26.9f, 12.69f},
                         Case{Framing::SurvivalOnePlayer, 3.0f, 7.5f}}) {
        EXPECT_NEAR(follow_->sizeFor(c.framing, c.distance, 7.5f), c.size, 1e-4f)
            << static_cast<int>(c.framing) << " at " << c.distance;
    }
}

// The scenery goes on past the boundary walls, so the view stops at their inner faces; a view
// wider than the arena stays in its middle, and a wall switched off bounds nothing.
TEST(DuelCameraWalls, ViewKeepsInsideTheBoundaryWalls) {
    engine::Engine eng;
    engine::PhysicsWorld world(eng);
    engine::Camera::setScreen(1280, 720);
    engine::Scene& s = eng.scene();
    engine::GameObject *p1 = nullptr, *p2 = nullptr;
    engine::Camera* cam = nullptr;
    std::vector<engine::Ref<engine::GameObject>> walls;
    {
        engine::Scene::BuildScope scope(s);
        auto& gm = s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        gm.OnePlayer = false;
        walls = LimiteDeLaMap::build(s);
        p1 = &s.createObject("P1");
        p2 = &s.createObject("P2");
        auto& camObject = s.createObject("Main Camera");
        cam = &camObject.addComponent<engine::Camera>();
        auto& follow = camObject.addComponent<cameraDualJoystick>();
        follow.Joueur = p1;
        follow.Joueur2 = p2;
        follow.tailleCamera = 10;
    }
    // The inner face is the edge towards the arena: max.x for the left wall, min.x for the right,
    // min.y for the top. All are read before the loop switches a wall off, so the last case can
    // still compare against the left face.
    const float leftFace = walls[0]->getComponent<engine::BoxCollider2D>()->bounds().max.x;
    const float rightFace = walls[1]->getComponent<engine::BoxCollider2D>()->bounds().min.x;
    const float topFace = walls[2]->getComponent<engine::BoxCollider2D>()->bounds().min.y;
    struct Case {
        engine::Vec2 a, b;
        bool leftOff;
    };
    for (const Case c : {Case{{-23, 1}, {-20, 1}, false}, Case{{20, 1}, {23, 1}, false}, Case{{-23, 1}, {23, 1}, false},
                         Case{{-3, 22}, {3, 22}, false}, Case{{-23, 1}, {-20, 1}, true}}) {
        // The cases share one set of walls and one camera, so the wall state is set on every pass
        // and the 300 frames let the view leave the previous case's position.
        walls[0]->setActive(!c.leftOff);
        p1->transform().setPosition({c.a, 0});
        p2->transform().setPosition({c.b, 0});
        for (int i = 0; i < 300; ++i) eng.headlessFrame();
        const engine::Vec2 at = cam->transform().position().xy();
        const engine::Vec2 half = cam->viewSize() * 0.5f;
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y);
        if (c.leftOff) {
            EXPECT_LT(at.x - half.x, leftFace - 1) << "no left wall: the view follows the fighters";
            continue;
        }
        // A view wider than the gap cannot satisfy both side limits, so its centre is checked
        // instead.
        if (half.x * 2 > rightFace - leftFace) {
            EXPECT_NEAR(at.x, (leftFace + rightFace) / 2, 1e-3f);
        } else {
            EXPECT_GE(at.x - half.x, leftFace - 1e-3f);
            EXPECT_LE(at.x + half.x, rightFace + 1e-3f);
        }
        EXPECT_LE(at.y + half.y, topFace + 1e-3f);
    }
    s.clearAll();
    Skirmish::GameManager::instance.reset();
}

// A shake moves the view for a moment and leaves it where the framing has it.
TEST_F(DuelCameraTest, ShakeMovesTheViewBrieflyAndLeavesTheFramingAlone) {
    p1_->transform().setPosition({-2, 1, 0});
    p2_->transform().setPosition({2, 1, 0});
    for (int i = 0; i < 300; ++i) eng_.headlessFrame();
    const engine::Vec3 settled = cam_->transform().position();
    follow_->shake(0.5f);
    float largest = 0;
    // The cast drops a fractional step; the two extra frames cover it and carry the loop past the
    // end of the shake.
    const int frames = static_cast<int>(cameraDualJoystick::kShakeSeconds / engine::Time::fixedDeltaTime()) + 2;
    for (int i = 0; i < frames; ++i) {
        eng_.headlessFrame();
        largest = std::max(largest, (cam_->transform().position() - settled).length());
        // 1.42 is just over the square root of 2: an offset of up to 0.5 on both axes has a length
        // of about 0.707.
        EXPECT_LE((cam_->transform().position() - settled).length(), 0.5f * 1.42f + 1e-3f);
    }
    // Without this lower bound, a shake that never moved the view would pass.
    EXPECT_GT(largest, 0.1f);
    eng_.headlessFrame();
    EXPECT_NEAR((cam_->transform().position() - settled).length(), 0, 1e-3f);
}

TEST_F(DuelCameraTest, FramingFollowsTheMatchSettings) {
    eng_.headlessFrame();
    gm_->OnePlayer = true;
    EXPECT_EQ(follow_->framing(), Framing::DuelOnePlayer);
    gm_->OnePlayer = false;
    EXPECT_EQ(follow_->framing(), Framing::DuelTwoPlayers);
    // OnePlayer is still false here, so survival framing depends on TwoPlayerSurvival and not on
    // OnePlayer.
    gm_->Survival = true;
    EXPECT_EQ(follow_->framing(), Framing::SurvivalOnePlayer);
    gm_->TwoPlayerSurvival = true;
    EXPECT_EQ(follow_->framing(), Framing::SurvivalTwoPlayers);
}

TEST_F(DuelCameraTest, StartsAtTheEditorSizeThenPansTowardsTheFighters) {
    p1_->transform().setPosition(engine::Vec3{-3, 0, 0});
    p2_->transform().setPosition(engine::Vec3{8.9f, 0, 0});  // 11.9 apart
    gm_->OnePlayer = true;
    // Runs the starts without a frame, so the initial size can be read before framing changes it
    // to 10.69.
    eng_.scene().runPendingStarts();
    EXPECT_FLOAT_EQ(cam_->orthographicSize, 9);
    EXPECT_FLOAT_EQ(follow_->SmouthCamera, 9);
    eng_.headlessFrame();
    EXPECT_NEAR(cam_->orthographicSize, 10.69f, 1e-4f);
    EXPECT_NEAR(follow_->tailleCamera, 10.69f, 1e-4f);
    // One player: the target leans 5 to 1 towards the first fighter, (5 * -3 + 8.9) / 6.
    const float target = (5 * -3.0f + 8.9f) / 6;
    // The target is -6.1 / 6, about -1.017, and xpos holds three times that, -3.05.
    EXPECT_NEAR(follow_->xpos, target * 3, 1e-4f);
    const float x = cam_->transform().position().x;
    // After one frame the camera has left 0 but not reached the target, which shows that it eases
    // while the size is already at its final value.
    EXPECT_GT(x, target);
    EXPECT_LT(x, 0.0f);
    EXPECT_NEAR(follow_->Zoom.x, x + 3, 1e-5f);
    EXPECT_EQ(follow_->Zoom.z, 0.0f);

    // It settles on the target.
    for (int i = 0; i < 500; ++i) eng_.headlessFrame();
    EXPECT_NEAR(cam_->transform().position().x, target, 1e-3f);
}

TEST_F(DuelCameraTest, SurvivalAloneFollowsTheFirstFighterAndKeepsTheSize) {
    gm_->Survival = true;
    p1_->transform().setPosition(engine::Vec3{10, 4, 0});
    // The delay shifts only x: the fighter at (10, 4) puts the camera at (12, 4).
    follow_->delay = 2;
    for (int i = 0; i < 600; ++i) eng_.headlessFrame();
    EXPECT_NEAR(cam_->transform().position().x, 12, 1e-3f);
    EXPECT_NEAR(cam_->transform().position().y, 4, 1e-3f);
    EXPECT_FLOAT_EQ(cam_->orthographicSize, 9);
}

}  // namespace
}  // namespace game
