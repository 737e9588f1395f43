#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/score_end_game.h"
#include "game/stunt/score_manager.h"
#include "stunt_fixture.h"

namespace stunt_test {
namespace {

using game::PlayerMovement;

// Frames of held Space against the launch ratio the rider gets. The bar sweeps up in 0.9 s
// (45 frames), overshoots to 1.15, sweeps down and overshoots to -0.15: a release in an
// overshoot launches at exactly 1 or 0.
TEST_F(StuntTest, LaunchBarRatioIncludingItsOvershoots) {
    struct Case {
        int held;
        float ratio;
    };
    for (const Case c : {Case{20, 20 * 0.02f / 0.9f}, Case{47, 1.0f}, Case{51, 1.0f}, Case{52 + 10, (0.9f - 0.2f) / 0.9f},
                         Case{52 + 46, 0.0f}}) {
        SCOPED_TRACE(c.held);
        load();
        launch(c.held);
        EXPECT_TRUE(game::BadLogic::playing);
        EXPECT_NEAR(rider().ratio, c.ratio, 1e-4f);
        EXPECT_TRUE(rider().checking);
        EXPECT_FALSE(control().btnPlay->activeSelf());
        EXPECT_TRUE(control().btnReset->activeSelf());
    }
}

// The first pad works the same controls through SDL's button events: a shoulder button picks
// the next pose, A held and let go launches.
TEST_F(StuntTest, PadButtonsPickAPoseAndLaunch) {
    load();
    ASSERT_EQ(input.attachGamepad(3), 0);
    auto button = [&](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(b);
        input.handleEvent(e);
    };
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    frames(1);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    frames(1);
    EXPECT_EQ(control().currentIndexPose, 1);
    button(SDL_CONTROLLER_BUTTON_A, true);
    frames(47);
    button(SDL_CONTROLLER_BUTTON_A, false);
    frames(1);
    EXPECT_TRUE(game::BadLogic::playing);
    EXPECT_NEAR(rider().ratio, 1.0f, 1e-4f);
}

TEST_F(StuntTest, FullBarThrowsTheRiderDownTheCourse) {
    load();
    const float startX = rider().rg2d->position().x;
    launch(47);
    frames(70);
    EXPECT_GT(rider().rg2d->position().x, startX + 3);
    EXPECT_TRUE(rider().setOnSidedown) << "a fast rider switches to its loose flight limits";
    EXPECT_TRUE(engine::Log::contains("To Jump"));
}

// The dive pose lies on the platform: a launch at ratio 0 only settles it, no impact scores, and
// the run ends in a retry without the end screen.
TEST_F(StuntTest, RunWithoutDamageEndsInAReset) {
    load();
    key("Right", true);
    frames(1);
    key("Right", false);
    frames(1);
    ASSERT_EQ(control().currentIndexPose, 1);
    PlayerMovement* first = &rider();
    launch(52 + 46);
    ASSERT_FLOAT_EQ(rider().ratio, 0);
    ASSERT_TRUE(runUntilEnd(600));
    EXPECT_EQ(game::ScoreManager::Instance->curScore, 0);
    EXPECT_FALSE(game::BadLogic::pause);
    frames(1);
    EXPECT_NE(&rider(), first) << "the reset spawns a fresh rider";
    EXPECT_TRUE(control().btnPlay->activeSelf());
    EXPECT_FALSE(game::GUIManager::Instance->scoreEndGame->gameObject().activeSelf());
}

TEST_F(StuntTest, RiderThatNeverRestsNeverEndsItsRun) {
    load();
    launch(47);
    for (int i = 0; i < 500; ++i) {
        // Kept moving just above the rest speed, as a rider on an endless slope would be.
        rider().rg2d->setVelocity({1.2f, 0});
        frames(1);
    }
    EXPECT_TRUE(game::BadLogic::playing);
    EXPECT_TRUE(rider().checking);
    EXPECT_TRUE(rider().dame);
    EXPECT_FLOAT_EQ(rider().timer, 3);
}

// Root angles fed to the flip counter, with the flips counted after each sequence.
TEST_F(StuntTest, FlipLatchCountsOneFlipUntilTheBodyTurnsThroughTheBand) {
    load();
    struct Step {
        std::vector<float> angles;
        float flips;
    };
    const std::vector<Step> steps = {
        {{359.5f, 358.5f, -0.5f}, 0},           // built upright: wobbling past 0 is no flip
        {{120, 359, 358.2f, 359.9f, 358.5f}, 1},  // back and forth near 360 counts once
        {{40, 10, 359}, 1},                      // 40 is outside the clearing band
        {{299, 718.5f}, 2},                      // 718.5 is 358.5 once more round
        {{51, -1.5f, 300, 359}, 3},              // -1.5 is 358.5; 300 does not clear
    };
    for (const Step& s : steps) {
        for (float a : s.angles) rider().countFlip(a);
        EXPECT_FLOAT_EQ(rider().angleMove, s.flips);
    }
}

TEST_F(StuntTest, CharacterIdsMapToSkinsExactly) {
    struct Case {
        const char* id;
        int skin;
    };
    for (const Case c : {Case{"GreenMan", 0}, Case{"Cell", 25}, Case{"Mr. Magic", 18}, Case{"Sogingkil", 21},
                         Case{"cell", -1}, Case{"", -1}, Case{"Nobody", -1}})
        EXPECT_EQ(PlayerMovement::skinIndexOf(c.id), c.skin) << c.id;
}

TEST_F(StuntTest, CellIsDressedWithSkin25AndAnUnknownIdKeepsTheTemplate) {
    for (const char* id : {"Cell", "Nobody"}) {
        SCOPED_TRACE(id);
        game::writeAndSave(game::keys::currentChar, id);
        load();
        const bool known = std::string(id) == "Cell";
        auto* head = rider().gameObject().findChild("head")->getComponent<engine::SpriteRenderer>();
        auto* neck = rider().gameObject().findChild("head")->findChild("spine")->getComponent<engine::SpriteRenderer>();
        const auto& skin = control().skins.at(25).bodysprites[0];
        EXPECT_EQ(head->sprite.partCount() == skin.partCount() && head->sprite.parts()[0].color == skin.parts()[0].color, known);
        EXPECT_EQ(neck->enabled(), !known) << "a dressed head hides the plain neck";
        auto* shin = rider().gameObject().findChild("leg_A (1)")->getComponent<engine::SpriteRenderer>();
        EXPECT_EQ(shin->sprite.parts()[0].color == control().skins.at(25).bodysprites[7].parts()[0].color, known);
    }
}

TEST_F(StuntTest, FakeVariantSpawnsTheSubstitutePoseForEveryChoice) {
    game::BadLogic::fake = true;
    load();
    ASSERT_TRUE(control().fake);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rider().directionI.get(), control().posFake.directionAddForce.get());
        control().NextPose();
        frames(1);
    }
    game::BadLogic::fake = false;
}

TEST_F(StuntTest, ResetKeySpawnsANewRiderAtTheChosenPose) {
    load();
    control().NextPose();
    frames(1);
    launch(30);
    frames(20);
    PlayerMovement* flying = &rider();
    key("R", true);
    frames(1);
    key("R", false);
    frames(1);
    EXPECT_NE(&rider(), flying);
    EXPECT_FALSE(game::BadLogic::playing);
    EXPECT_EQ(rider().directionI.get(), control().POSE[1].directionAddForce.get());
    EXPECT_TRUE(rider().rg2d->isKinematic());
    EXPECT_FLOAT_EQ(control().progressBar->fillAmount, 0);
    EXPECT_EQ(control().countads, 1);
}

}  // namespace
}  // namespace stunt_test
