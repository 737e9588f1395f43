/*
 * Builds both fighters and the whole set of duel weapons in one scene, then checks how the objects
 * are wired without running a frame. Weapons are fetched by name through weaponChoose, whose
 * static table lists the names for the blue and the red side; the checks then compare parents,
 * layers, flags and references with what each side should have. Further checks cover the mirrored
 * looks of the second fighter, the spare pools and the tuning data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/collision_weapon.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/prefabs/weapon_prefabs.h"
#include "game/weapons/arc.h"
#include "game/weapons/bazouka.h"
#include "game/weapons/bomb.h"
#include "game/weapons/boomerang.h"
#include "game/weapons/effacable.h"
#include "game/weapons/gauntlet.h"
#include "game/weapons/gun.h"
#include "game/weapons/hammer.h"
#include "game/weapons/shuriken.h"
#include "game/weapons/sniper.h"
#include "game/weapons/sword.h"
#include "game/weapons/weapon_registry.h"
#include "game/weapons/yoyo.h"

namespace game {
namespace {

using engine::GameObject;

class WeaponPrefabsTest : public ::testing::Test {
protected:
    // The fighters come first because the weapons are hung on the "Weapons" mounts under them and
    // refer to parts of their bodies. The false side is blue at x = -5, the true side red at x =
    // 5.
    WeaponPrefabsTest() {
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        buildFighter(s, false, {-5, 0});
        buildFighter(s, true, {5, 0});
        wc_ = &buildDuelWeapons(s);
    }
    ~WeaponPrefabsTest() override { eng_.scene().clearAll(); }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    // Points at a component the scene owns, so it is valid only until clearAll runs in the
    // destructor.
    weaponChoose* wc_ = nullptr;
};

TEST_F(WeaponPrefabsTest, EveryWeaponObjectHangsOffItsFightersMountReadyToStrike) {
    for (const weaponChoose::Row& row : weaponChoose::table()) {
        for (bool red : {false, true}) {
            for (std::string_view name : red ? row.red : row.blue) {
                // An empty name marks an unused place in the row, as with a weapon made of a
                // single object.
                if (name.empty()) continue;
                SCOPED_TRACE(std::string(name));
                GameObject* o = wc_->object(name).get();
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(o->name(), name);
                EXPECT_FALSE(o->activeSelf());
                ASSERT_NE(o->parent(), nullptr);
                EXPECT_EQ(o->parent()->name(), "Weapons");
                EXPECT_EQ(o->parent()->parent()->name(), red ? "bout2" : "bout");
                EXPECT_TRUE(o->compareTag("arme"));
                // Row 11 has layers of its own, 18 for blue and 19 for red; the other rows share 9
                // and 12. The layer decides whom a weapon can hit, so a wrong one would let it
                // strike its own fighter.
                const int layer = row.id == 11 ? (red ? 19 : 18) : (red ? 12 : 9);
                EXPECT_EQ(o->layer(), layer);
                EXPECT_NE(o->getComponent<engine::Rigidbody2D>(), nullptr);
                EXPECT_NE(o->getComponent<engine::SpriteRenderer>(), nullptr);
                EXPECT_NE(o->getComponent<engine::Joint2D>(), nullptr);
                EXPECT_NE(o->getComponent<Effacable>(), nullptr);
                auto* strike = o->getComponent<CollisionWeapon>();
                ASSERT_NE(strike, nullptr);
                // Exactly one of the two flags is set, and it names the side the weapon belongs
                // to, not its target.
                EXPECT_EQ(strike->BlueObject, !red);
                EXPECT_EQ(strike->RedObject, red);
                EXPECT_GT(strike->DAMAGE, 0);
            }
        }
    }
}

TEST_F(WeaponPrefabsTest, SwordAndHammerCarryTheirBehaviourBarJetAndField) {
    for (const char* name : {"Sword1", "Sword2"}) {
        auto* sword = wc_->object(name)->getComponent<Sword>();
        ASSERT_NE(sword, nullptr) << name;
        EXPECT_EQ(sword->PlayerOneOrTwo, std::string(name) == "Sword2");
        EXPECT_EQ(sword->isBlue, std::string(name) == "Sword1");
        EXPECT_TRUE(sword->SwordCharge && sword->Gaz && sword->Jambe1 && sword->Jambe2);
        EXPECT_FALSE(sword->Gaz->activeSelf());
        EXPECT_EQ(sword->rb.get(), wc_->object(name)->getComponent<engine::Rigidbody2D>());
    }
    EXPECT_EQ(wc_->object("Sword2")->getComponent<Sword>()->Jambe1->name(), "Cuisse d");
    auto* hammer = wc_->object("Marteau2")->getComponent<Hammer>();
    ASSERT_NE(hammer, nullptr);
    ASSERT_TRUE(hammer->KnockBack && hammer->KnockBackTaille);
    // The field belongs to the red hammer, so it has to act on blue weapons (layer 9) and leave
    // its own side's weapons (layer 12) alone.
    EXPECT_TRUE(hammer->KnockBack->acceptsLayer(9));
    EXPECT_FALSE(hammer->KnockBack->acceptsLayer(12));
    // The hammer's second object carries no behaviour of its own; one Hammer on the first object
    // serves the weapon.
    EXPECT_EQ(wc_->object("Marteau22")->getComponent<Hammer>(), nullptr);
}

// Each behaviour rides on its weapon's first object on both sides, set for its own fighter, with its
// pools built under it and switched off.
TEST_F(WeaponPrefabsTest, ThrownWeaponsAndFirearmsCarryTheirBehavioursOnBothSides) {
    struct Case {
        int id;
        WeaponBase* (*find)(GameObject&);
    };
    // Each lambda spells out WeaponBase* as its return type. Without it the lambda would return
    // its own weapon type, such as Gun*, and could not convert to the function pointer in find.
    const Case cases[] = {
        {4, [](GameObject& o) -> WeaponBase* { return o.getComponent<Gun>(); }},
        {6, [](GameObject& o) -> WeaponBase* { return o.getComponent<Yoyo>(); }},
        {7, [](GameObject& o) -> WeaponBase* { return o.getComponent<Arc>(); }},
        {8, [](GameObject& o) -> WeaponBase* { return o.getComponent<Boomerang>(); }},
        {9, [](GameObject& o) -> WeaponBase* { return o.getComponent<Gauntlet>(); }},
        {15, [](GameObject& o) -> WeaponBase* { return o.getComponent<bomb>(); }},
        {21, [](GameObject& o) -> WeaponBase* { return o.getComponent<Sniper>(); }},
        {26, [](GameObject& o) -> WeaponBase* { return o.getComponent<Bazouka>(); }},
        {28, [](GameObject& o) -> WeaponBase* { return o.getComponent<Shuriken>(); }},
    };
    for (const Case& c : cases) {
        const weaponChoose::Row* row = weaponChoose::row(c.id);
        for (bool red : {false, true}) {
            const auto& names = red ? row->red : row->blue;
            SCOPED_TRACE(std::string(names[0]));
            GameObject& o = *wc_->object(names[0]);
            WeaponBase* w = c.find(o);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->PlayerOneOrTwo, red);
            EXPECT_EQ(w->isBlue, !red);
            EXPECT_EQ(w->rb.get(), o.getComponent<engine::Rigidbody2D>());
            EXPECT_EQ(w->PlayerParent->name(), red ? "Perso 2" : "Perso");
            // Children with a body are the pooled ones and have to start inactive, since an active
            // one would count as already in use. Children without a body are not checked.
            for (GameObject* child : o.children()) {
                if (child->getComponent<engine::Rigidbody2D>()) {
                    EXPECT_FALSE(child->activeSelf()) << child->name();
                }
            }
        }
    }
    // A two-object weapon knows its second object.
    EXPECT_EQ(wc_->object("Boot2")->getComponent<Boomerang>()->AutreBoomerang.get(), wc_->object("Boot22").get());
    EXPECT_EQ(wc_->object("Punch1")->getComponent<Gauntlet>()->AutreGloves.get(), wc_->object("Punch11").get());
    for (const char* name : {"Arc", "arrow", "ball", "BombExplosion", "explosion", "rebondLaser"})
        EXPECT_NE(WeaponRegistry::find(name), nullptr) << name;
    EXPECT_EQ(WeaponRegistry::find("NoSuchWeapon"), nullptr);
}

// The mirror image shows in two places: the mount angle changes its sign, and so does the x of the
// sprite's points, of which the first point of the first part stands for the rest.
TEST_F(WeaponPrefabsTest, SecondFighterGetsTheMirrorImage) {
    const float blue = wc_->object("Sword1")->transform().localRotation();
    const float red = wc_->object("Sword2")->transform().localRotation();
    EXPECT_FLOAT_EQ(red, -blue);
    auto* bs = wc_->object("Sword1")->getComponent<engine::SpriteRenderer>();
    auto* rs = wc_->object("Sword2")->getComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(rs->sprite.parts()[0].points[0].x, -bs->sprite.parts()[0].points[0].x);
    // The grip takes each fighter's colour.
    EXPECT_NE(bs->sprite.parts()[3].color, rs->sprite.parts()[3].color);
}

// These pools have no parent, so their objects do not move along with a fighter or go inactive
// with a weapon. The sizes are sampled from both colours; the red arrows are then looked at one by
// one and must carry the red weapon layer 12 and the red flag, as a held red weapon does.
TEST_F(WeaponPrefabsTest, SparePoolsAreInactiveAtTheRootWithTheirLifetimes) {
    EXPECT_EQ(wc_->FlecheBLeu.size(), 5u);
    EXPECT_EQ(wc_->FlecheRouge.size(), 5u);
    EXPECT_EQ(wc_->BombBleu.size(), 3u);
    EXPECT_EQ(wc_->PiocheRouge.size(), 3u);
    EXPECT_EQ(wc_->PortalBleu.size(), 4u);
    EXPECT_EQ(wc_->LightSaberRouge.size(), 2u);
    EXPECT_EQ(wc_->EncreBleu.size(), 5u);
    for (auto& a : wc_->FlecheRouge) {
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(a->layer(), 12);
        EXPECT_TRUE(a->getComponent<CollisionWeapon>()->RedObject);
    }
}

// Bad tuning data is reported by an exception, so a run without one is the whole check.
TEST(WeaponTuningTest, ShippedDataValidates) { EXPECT_NO_THROW(validateWeaponTuning()); }

}  // namespace
}  // namespace game
