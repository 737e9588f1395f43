/*
 * Builds each of the two fighters with buildFighter and walks the finished object tree, checking
 * names, tags, layers and the references between components. The single parameterised test runs
 * once per side: false builds "Perso" on layer 8, true builds "Perso 2" on layer 11. It finds the
 * main parts by name first, then uses the hand's PlayerDirection as the reference point that legs,
 * feet, shield and eyes must all share. A separate test runs the tuning validation, which must not
 * throw.
 */
#include "game/prefabs/fighter_prefab.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/jambe.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skin_orientation.h"

namespace game {
namespace {

class FighterPrefabTest : public ::testing::TestWithParam<bool> {
protected:
    // The destructor body runs before the members are destroyed, so the objects go while the
    // engine and the physics world still exist.
    ~FighterPrefabTest() override { eng_.scene().clearAll(); }
    // Records a failure for an absent name but still returns a real object, so the reference is
    // valid and the later checks can run and report too.
    engine::GameObject& need(const std::string& name) {
        engine::GameObject* o = eng_.scene().find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : eng_.scene().createObject("missing");
    }
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
};

TEST_P(FighterPrefabTest, CarriesTheNamesTagsLayersAndComponentsTheDuelLooksUp) {
    const bool second = GetParam();
    // The torso names differ by this suffix alone. Head and hand follow no such pattern, so their
    // names are spelled out for both sides below.
    const std::string d = second ? " d" : "";
    const int layer = second ? 11 : 8;
    engine::GameObject& root = buildFighter(eng_.scene(), second, {3, 0});
    EXPECT_EQ(root.name(), second ? "Perso 2" : "Perso");

    engine::GameObject& chest = need("Corps" + d);
    engine::GameObject& hips = need("Corps 2" + d);
    engine::GameObject& head = need(second ? "Tete (3)" : "Tete");
    engine::GameObject& hand = need(second ? "bout2" : "bout");
    EXPECT_EQ(head.tag(), "tete");
    EXPECT_EQ(chest.tag(), "pointfaible");
    EXPECT_EQ(hips.tag(), "pointfaible");
    EXPECT_GT(head.transform().position().y, chest.transform().position().y);
    EXPECT_GT(chest.transform().position().y, hips.transform().position().y);
    for (engine::GameObject* torso : {&chest, &hips}) {
        auto* eq = torso->getComponent<Equilibre>();
        ASSERT_NE(eq, nullptr);
        EXPECT_EQ(eq->rb2D.get(), torso->getComponent<engine::Rigidbody2D>());
    }

    // Every body part is on the fighter's layer; limbs are "membre".
    int limbs = 0;
    for (auto* rb : root.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        // The shield sits on the weapon layer, 9 or 12, and is checked on its own further down.
        if (rb->name() == "Shield") continue;
        EXPECT_EQ(rb->gameObject().layer(), layer) << rb->name();
        if (rb->gameObject().compareTag("membre")) ++limbs;
    }
    EXPECT_EQ(limbs, 4 + 4 + 2);  // arms, thighs and shins, feet

    // The hand steers, holds the weapon mount and reaches the torso.
    auto* pd = hand.getComponent<PlayerDirection>();
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(pd->PlayerOneOrTwo, second);
    EXPECT_EQ(pd->rb.get(), hand.getComponent<engine::Rigidbody2D>());
    EXPECT_EQ(pd->RelativeCorpsPoint.get(), chest.getComponent<engine::Rigidbody2D>());
    EXPECT_GT(pd->speed, 0);
    EXPECT_NE(hand.findChild("Weapons"), nullptr);
    ASSERT_NE(pd->AbilityBarre.get(), nullptr);
    // The ability bar starts scaled to zero in all axes, so it is present but has no size.
    EXPECT_EQ(pd->AbilityBarre->transform().localScale(), (engine::Vec3{0, 0, 0}));

    // Legs: a Jambe on each thigh with its knee, a Pied on each foot lifting the hips.
    auto legs = root.getComponentsInChildren<Jambe>(true);
    ASSERT_EQ(legs.size(), 2u);
    // The two legs must start in different states.
    EXPECT_NE(legs[0]->state, legs[1]->state);
    for (Jambe* leg : legs) {
        EXPECT_NE(leg->getComponent<engine::HingeJoint2D>(), nullptr);
        ASSERT_TRUE(leg->pied);
        EXPECT_NE(leg->pied->getComponent<engine::HingeJoint2D>(), nullptr);
        EXPECT_EQ(leg->BrasMove.get(), pd);
        EXPECT_NE(leg->autrejambe.get(), leg);
        // Following the link twice must lead back to the same leg, so the two thighs form a closed
        // pair.
        EXPECT_EQ(leg->autrejambe->autrejambe.get(), leg);
    }
    auto feet = root.getComponentsInChildren<Pied>(true);
    ASSERT_EQ(feet.size(), 2u);
    for (Pied* foot : feet) {
        EXPECT_EQ(foot->rg.get(), hips.getComponent<engine::Rigidbody2D>());
        EXPECT_EQ(foot->DirectionJoueur.get(), pd);
        EXPECT_LT(foot->transform().position().y, 0.5f);
    }

    // The bubble waits switched off, on the fighter's weapon layer.
    ASSERT_TRUE(pd->Shield);
    engine::GameObject& shield = *pd->Shield;
    EXPECT_FALSE(shield.activeSelf());
    EXPECT_EQ(shield.layer(), second ? 12 : 9);
    EXPECT_NE(shield.getComponent<BouclierAbility>(), nullptr);
    EXPECT_NE(shield.getComponent<DestroyInTime>(), nullptr);
    EXPECT_NE(shield.getComponent<engine::Collider2D>(), nullptr);

    // The eyes face the steering.
    auto faces = root.getComponentsInChildren<SkinOrientation>(true);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->dir.get(), pd);
    EXPECT_EQ(faces[0]->skin->flipX, second);
}

// The generator names the two runs First and Second, so a failure shows which side broke.
INSTANTIATE_TEST_SUITE_P(BothSides, FighterPrefabTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Second" : "First"; });

TEST(FighterTuning, TheShippedTuningIsComplete) { EXPECT_NO_THROW(validateFighterTuning()); }

}  // namespace
}  // namespace game
