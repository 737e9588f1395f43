/*
 * Loads scenes with a chosen vehicle and checks the spawned parts, seats and joints, then how they
 * react to starting, breaking and ejecting. Most tests reach the vehicle through
 * control().vehiclesMovement and call handlers such as OnStartPress and __OnClickEject directly.
 * Effects due at once are checked before another frame runs, and those the simulation has to carry
 * out are checked after frames() has stepped it. The name lookup needs no scene.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/ui/ui_image.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/rigidbody_contact.h"
#include "game/stunt/wheel_script.h"
#include "stunt_fixture.h"

namespace stunt_test {
namespace {

using game::VehiclesManager;
using game::VehiclesMovement;

// A miss returns 0, which is also the shop cart's own index, so the result alone can't tell the
// two apart. Case matters: "Bulldozers" gives 10 while "BULLDOZERS" gives 0.
TEST(VehicleNames, ExactCaseSensitiveLookupFallsBackToTheShopCart) {
    struct Case {
        std::string_view name;
        int index;
    };
    for (const Case c : {Case{"SHOP CART", 0}, Case{"CHAIR", 1}, Case{"SKATE", 4}, Case{"SPORTBIKE", 7}, Case{"Bulldozers", 10},
                         Case{"BULLDOZERS", 0}, Case{"bulldozers", 0}, Case{"Bulldozer", 0}, Case{"", 0}})
        EXPECT_EQ(VehiclesManager::_GetIndex(c.name), c.index) << c.name;
}

// Every vehicle as the scene spawns it: its breakable parts (wheels and jointed parts), its seat
// positions, and grips that hold the vehicle body, or the special contact body on seat 3 and on
// the chair.
TEST_F(StuntTest, EveryVehicleHasItsPartsSeatsAndGrips) {
    struct Case {
        int vehicle;
        int parts;
        int seats;
    };
    // Read {1, 4, 3} as vehicle 1 with four breakable parts and three seats: its seat loop below
    // visits seats 0, 1 and 2 and then expects to be back at 0.
    const Case cases[] = {{0, 6, 4}, {1, 4, 3}, {2, 4, 2}, {3, 6, 4}, {4, 3, 3},  {5, 5, 3},
                          {6, 7, 4}, {7, 5, 3}, {8, 7, 4}, {9, 6, 4}, {10, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VehiclesManager::kNames[c.vehicle]));
        load(0, c.vehicle);
        ASSERT_TRUE(control().isVehicles);
        VehiclesMovement* v = control().vehiclesMovement.get();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(static_cast<int>(v->wheelScripts.size()), c.parts);
        EXPECT_EQ(v->maxIndexPose, c.seats);
        EXPECT_FALSE(v->wheelJonit2D.empty()) << "something drives it";
        EXPECT_TRUE(v->rg2d->isKinematic());
        EXPECT_TRUE(v->ignorePlayer);
        EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(v->maskPlayer, v->maskVehicles));
        for (int seat = 0; seat < v->maxIndexPose; ++seat) {
            SCOPED_TRACE(seat);
            ASSERT_EQ(v->currentIndexPose, seat);
            EXPECT_EQ(control().playerMovement.get(), v->playerMovenent.get());
            EXPECT_TRUE(v->playerMovenent->withVehicles);
            // The rider is looked up again for each seat, and may have no grips at all; contactARM
            // has to agree with whether the component is there.
            auto* grips = v->playerMovenent->getComponent<game::RigidbodyContact>();
            EXPECT_EQ(v->contactARM, grips != nullptr);
            if (grips) {
                ASSERT_EQ(grips->fixedJoint2DARM.size(), 2u);
                const engine::Rigidbody2D* held = (v->isChair || seat == 3) ? v->ShopcartContact.get() : v->rg2d.get();
                for (auto& g : grips->fixedJoint2DARM) {
                    EXPECT_EQ(g->connectedBody(), held);
                    EXPECT_FLOAT_EQ(g->breakForce(), grips->breakForceARM);
                }
            }
            control().NextPose();
            frames(1);
        }
        EXPECT_EQ(v->currentIndexPose, 0) << "the seat choice wraps round";
    }
}

TEST_F(StuntTest, BrokenPartsAreCountedOnEveryCall) {
    load(0, 6);
    VehiclesMovement& v = *control().vehiclesMovement;
    game::WheelScript* door = nullptr;
    // The loop doesn't stop at a match, so door ends up as the last part that is not a wheel.
    for (auto& p : v.wheelScripts)
        if (!p->isWheel) door = p.get();
    ASSERT_NE(door, nullptr);
    // The physics world removes a joint whose break force was exceeded; here it is removed directly.
    eng.scene().destroy(*door->fixedJoint2D);
    frames(2);
    EXPECT_TRUE(door->checkVehibreak());
    EXPECT_EQ(door->gameObject().parent(), nullptr) << "a broken part flies off on its own";
    EXPECT_EQ(v.brokenParts(), 1);
    // The count is a running total: with one broken part the first call returns 1 and the second
    // adds it again, giving 2. Calling brokenParts() beforehand does not add to it.
    EXPECT_FLOAT_EQ(v.CountBreakVehicles(), 1);
    EXPECT_FLOAT_EQ(v.CountBreakVehicles(), 2);
}

TEST_F(StuntTest, MotorsRunForTheWholeAttemptUnlessTheRatioIsZero) {
    for (float bar : {0.0f, 0.5f}) {
        SCOPED_TRACE(bar);
        load(0, 5);
        VehiclesMovement& v = *control().vehiclesMovement;
        control().OnStartPress();
        // The fill is set between press and release with no frame in between, so the release sees
        // exactly this ratio.
        control().progressBar->fillAmount = bar;
        control().OnFinishPress();
        EXPECT_FALSE(v.rg2d->isKinematic());
        // Right after release the motors run even at ratio 0; the next frame is what switches them
        // off in that case.
        for (auto& w : v.wheelJonit2D) EXPECT_TRUE(w->useMotor());
        EXPECT_TRUE(game::GUIManager::Instance->goBtnEject->activeSelf());
        frames(1);
        for (auto& w : v.wheelJonit2D) EXPECT_EQ(w->useMotor(), bar > 0);
        frames(30);
        for (auto& w : v.wheelJonit2D) EXPECT_EQ(w->useMotor(), bar > 0);
    }
}

TEST_F(StuntTest, EjectReleasesTheGripsAndThrowsTheRiderOff) {
    load(0, 6);
    VehiclesMovement& v = *control().vehiclesMovement;
    launch(47);
    frames(5);
    auto* grips = v.playerMovenent->getComponent<game::RigidbodyContact>();
    ASSERT_NE(grips, nullptr);
    control().__OnClickEject();
    for (auto& g : grips->fixedJoint2DARM) {
        EXPECT_EQ(g->connectedBody(), nullptr);
        EXPECT_FALSE(g->enabled());
    }
    EXPECT_FALSE(game::GUIManager::Instance->goBtnEject->activeSelf());
    // Leaving the seat takes simulated time, so wait up to 60 frames and stop as soon as
    // playerExit is set. One more frame follows before the collision flag and the inertia are
    // read.
    for (int i = 0; i < 60 && !v.playerExit; ++i) frames(1);
    EXPECT_TRUE(v.playerExit) << "the rider has left the seat line";
    frames(1);
    EXPECT_FALSE(v.ignorePlayer);
    EXPECT_FLOAT_EQ(v.playerMovenent->rg2dchils[0]->inertia(), 0.05f);
}

}  // namespace
}  // namespace stunt_test
