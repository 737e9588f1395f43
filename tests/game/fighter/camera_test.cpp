#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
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
    for (const Case c : {Case{Framing::DuelOnePlayer, 16.9f, 11.69f}, Case{Framing::DuelTwoPlayers, 16.9f, 11.69f},
                         Case{Framing::SurvivalTwoPlayers, 16.9f, 11.69f}, Case{Framing::DuelOnePlayer, 11.9f, 10.69f},
                         Case{Framing::DuelTwoPlayers, 11.9f, 10.44f}, Case{Framing::DuelOnePlayer, 21.9f, 12.69f},
                         Case{Framing::SurvivalTwoPlayers, 6.9f, 11.0f}, Case{Framing::SurvivalTwoPlayers, 26.9f, 12.69f},
                         Case{Framing::SurvivalOnePlayer, 3.0f, 7.5f}}) {
        EXPECT_NEAR(follow_->sizeFor(c.framing, c.distance, 7.5f), c.size, 1e-4f)
            << static_cast<int>(c.framing) << " at " << c.distance;
    }
}

TEST_F(DuelCameraTest, FramingFollowsTheMatchSettings) {
    eng_.headlessFrame();
    gm_->OnePlayer = true;
    EXPECT_EQ(follow_->framing(), Framing::DuelOnePlayer);
    gm_->OnePlayer = false;
    EXPECT_EQ(follow_->framing(), Framing::DuelTwoPlayers);
    gm_->Survival = true;
    EXPECT_EQ(follow_->framing(), Framing::SurvivalOnePlayer);
    gm_->TwoPlayerSurvival = true;
    EXPECT_EQ(follow_->framing(), Framing::SurvivalTwoPlayers);
}

TEST_F(DuelCameraTest, StartsAtTheEditorSizeThenPansTowardsTheFighters) {
    p1_->transform().setPosition(engine::Vec3{-3, 0, 0});
    p2_->transform().setPosition(engine::Vec3{8.9f, 0, 0});  // 11.9 apart
    gm_->OnePlayer = true;
    eng_.scene().runPendingStarts();
    EXPECT_FLOAT_EQ(cam_->orthographicSize, 9);
    EXPECT_FLOAT_EQ(follow_->SmouthCamera, 9);
    eng_.headlessFrame();
    EXPECT_NEAR(cam_->orthographicSize, 10.69f, 1e-4f);
    EXPECT_NEAR(follow_->tailleCamera, 10.69f, 1e-4f);
    // One player: the target leans 5 to 1 towards the first fighter, (5 * -3 + 8.9) / 6.
    const float target = (5 * -3.0f + 8.9f) / 6;
    EXPECT_NEAR(follow_->xpos, target * 3, 1e-4f);
    const float x = cam_->transform().position().x;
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
    follow_->delay = 2;
    for (int i = 0; i < 600; ++i) eng_.headlessFrame();
    EXPECT_NEAR(cam_->transform().position().x, 12, 1e-3f);
    EXPECT_NEAR(cam_->transform().position().y, 4, 1e-3f);
    EXPECT_FLOAT_EQ(cam_->orthographicSize, 9);
}

}  // namespace
}  // namespace game
