/*
 * Checks how a reward bit mask decides which head accessories a fighter may use, and how that
 * choice reaches the screen. The fixture builds a controller holding the mask, a manager that
 * reads it and matched blue and red entries; the tests change the mask, run the manager and read
 * back usability, limit and padlocks. The later tests need no fixture: they check the colour
 * palette and the accessory table, then build two whole fighters and inspect what they wear. The
 * controller instance, the settings store and the language override are global, so whoever sets
 * them must put them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/fighter/skin_manager.h"
#include "game/fighter/skin_orientation.h"
#include "game/fighter/skin_palette.h"
#include "game/prefabs/accessory_prefabs.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"
#include "platform/device.h"

namespace game {
namespace {

using engine::GameObject;

// A controller with a given reward mask, a SkinManager and blue / red entries with chosen bits.
class SkinTest : public ::testing::Test {
protected:
    // The store and the language are in place before the controller is created, so neither the
    // player's own settings nor the machine's language can affect a result. install() hands back
    // the store it replaces, kept for the destructor.
    SkinTest() {
        previous_ = engine::SettingsStore::install(&store_);
        platform::Device::setLanguageOverride("English");
        engine::Scene::BuildScope scope(eng_.scene());
        gm_ = &eng_.scene().createObject("GameManager").addComponent<Skirmish::GameManager>();
        manager_ = &eng_.scene().createObject("SkinManager").addComponent<SkinManager>();
        manager_->VerrouBleu = &sprite("Verrou Bleu", false);
        manager_->VerrouRouge = &sprite("Verrou Rouge", false);
    }
    // The scene is emptied while the test store is still installed. The static controller instance
    // would outlive the fixture, so it is reset by hand, and the earlier store returns before
    // store_ is destroyed with the other members.
    ~SkinTest() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        platform::Device::setLanguageOverride("");
        engine::SettingsStore::install(previous_);
    }

    GameObject& sprite(const char* name, bool shown) {
        GameObject& o = eng_.scene().createObject(name);
        o.addComponent<engine::SpriteRenderer>();
        o.setActive(shown);
        return o;
    }
    // One blue and one red entry per unlock bit, not usable by editor value unless `free`.
    void entries(const std::vector<int>& unlockBits, bool free = false) {
        // The blue and red entry of a pair share one num, which is their index in both vectors: it
        // is read from blue_.size() before the push. A second call therefore carries on the
        // numbering instead of restarting it.
        for (int bit : unlockBits) {
            auto& b = sprite("B", false).addComponent<SkinBleu>();
            b.num = static_cast<int>(blue_.size());
            b.UnlockNum = bit;
            b.Accessible = free;
            blue_.push_back(&b);
            auto& r = sprite("R", false).addComponent<SkinRouge>();
            r.num = b.num;
            r.UnlockNum = bit;
            r.Accessible = free;
            red_.push_back(&r);
        }
    }
    // Gives the unlock bits of the usable blue entries in creation order, and fails on the way if
    // the red twin at the same index disagrees.
    std::vector<int> usableBits() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < blue_.size(); ++i) {
            EXPECT_EQ(blue_[i]->Accessible, red_[i]->Accessible) << "entry " << i;
            if (blue_[i]->Accessible) out.push_back(blue_[i]->UnlockNum);
        }
        return out;
    }

    // Declared before eng_, so it is destroyed after it: members go in reverse order.
    engine::SettingsStore store_;
    engine::SettingsStore* previous_ = nullptr;
    engine::Engine eng_;
    Skirmish::GameManager* gm_ = nullptr;
    SkinManager* manager_ = nullptr;
    std::vector<SkinBleu*> blue_;
    std::vector<SkinRouge*> red_;
};

TEST_F(SkinTest, MaskDecidesWhichEntriesAreUsable) {
    struct Case {
        int mask;
        std::vector<int> usable;
        int limit;
    };
    // Bits 31, 40 and -1 cannot be set in a positive int mask, so no case expects them. 8380417 is
    // 2^23 - 2^13 + 1, that is bit 0 plus bits 13 to 22; 12 and 23 sit just outside that run. The
    // limit is the value of the highest set bit, here 1 << 22.
    const std::vector<int> bits = {0, 1, 12, 13, 17, 22, 23, 25, 30, 31, 40, -1};
    for (const Case& c : {Case{1, {0}, 1}, Case{8380417, {0, 13, 17, 22}, 1 << 22}, Case{(1 << 25) | 2, {1, 25}, 1 << 25},
                          Case{0x7fffffff, {0, 1, 12, 13, 17, 22, 23, 25, 30}, 1 << 30}}) {
        // Each mask gets fresh entries, because an entry left usable by the previous mask would
        // spoil the result. The destroys are processed at once so that the manager's count below
        // sees the new entries alone.
        for (auto* b : blue_) eng_.scene().destroy(b->gameObject());
        for (auto* r : red_) eng_.scene().destroy(r->gameObject());
        eng_.scene().processDestroys();
        blue_.clear();
        red_.clear();
        entries(bits);
        gm_->SkinNumber = c.mask;
        manager_->DataSkin();
        EXPECT_EQ(manager_->SkinMaskNumber, c.mask);
        EXPECT_EQ(manager_->limitNumber, c.limit);
        EXPECT_EQ(manager_->skinB.size(), bits.size());
        EXPECT_EQ(usableBits(), c.usable) << "mask " << c.mask;
    }
}

TEST_F(SkinTest, EditorValuesStayAndAMaskBelowOneChangesNothing) {
    entries({5}, true);
    entries({6});
    // Mask 1 holds bit 0 alone, so neither bit 5 nor bit 6 is unlocked by it: the first entry is
    // usable purely through its editor value.
    gm_->SkinNumber = 1;
    manager_->DataSkin();
    EXPECT_TRUE(blue_[0]->Accessible) << "free by editor value";
    EXPECT_FALSE(blue_[1]->Accessible);

    gm_->SkinNumber = 0;
    manager_->limitNumber = 0;
    manager_->DataSkin();
    EXPECT_EQ(manager_->limitNumber, 0) << "left unchanged";
    // The second argument is what comes back when the value is below one; otherwise it has no
    // effect on the result.
    EXPECT_EQ(SkinManager::highestPowerOfTwo(-5, 16), 16);
    EXPECT_EQ(SkinManager::highestPowerOfTwo(1, 0), 1);
    EXPECT_EQ(SkinManager::highestPowerOfTwo(0x7fffffff, 0), 1 << 30);
}

TEST_F(SkinTest, PadlockFollowsTheShownEntryWhileTheOptionScreenIsOpen) {
    entries({0, 7});
    gm_->SkinNumber = 1;
    manager_->DataSkin();
    // The shown blue entry needs bit 7, locked under mask 1, while the shown red one needs bit 0,
    // which is unlocked. Just the blue padlock may appear.
    blue_[1]->gameObject().setActive(true);
    red_[0]->gameObject().setActive(true);
    gm_->ResetMenuScreen = false;
    gm_->CharCustomize = false;
    manager_->activeSkin();
    EXPECT_TRUE(gm_->ResetMenuScreen);
    EXPECT_FALSE(manager_->VerrouBleu->activeSelf()) << "title screen: padlocks untouched";

    gm_->CharCustomize = true;
    manager_->activeSkin();
    EXPECT_TRUE(manager_->VerrouBleu->activeSelf());
    EXPECT_FALSE(manager_->VerrouRouge->activeSelf());

    // Runs on its own: the usability check after 0.1 s, the padlocks every 0.2 s.
    gm_->SkinNumber = 1 | (1 << 7);
    // No direct call this time: the frames must cover a usability check and then a padlock pass,
    // since the padlock can lift once the entry has become usable.
    for (int i = 0; i < 25; ++i) eng_.headlessFrame();
    EXPECT_TRUE(blue_[1]->Accessible);
    EXPECT_FALSE(manager_->VerrouBleu->activeSelf());
}

TEST(SkinPalette, FifteenColoursWithTheirEnds) {
    EXPECT_EQ(skinPalette(0), engine::Color::white());
    EXPECT_EQ(skinPalette(6), engine::Color::black());
    EXPECT_EQ(skinPalette(2), (engine::Color{0.1f, 0.2f, 0.5f, 1}));
    EXPECT_EQ(skinPalette(14), (engine::Color{1, 0, 1, 1}));
    // Valid indices run from 0 to 14, so 15 is the first one past the end and gives the first
    // colour.
    EXPECT_EQ(skinPalette(15), skinPalette(0));
}

TEST(Accessories, EveryIdIsDrawnAndUnlockedByItsOwnBit) {
    int freeOnes = 0;
    // Indexed by unlock bit, 0 to 25. Slot 0 stays unused because bit 0 marks the free
    // accessories, which may share it; the other bits may each appear once.
    std::vector<bool> bitUsed(26, false);
    for (int id = 0; id < kAccessoryCount; ++id) {
        const AccessoryInfo& info = accessoryInfo(id);
        EXPECT_EQ(accessorySprite(id).empty(), id == 0) << info.name;
        // These two stop the test instead of just recording a failure, since the value indexes
        // bitUsed below.
        ASSERT_GE(info.UnlockNum, 0);
        ASSERT_LE(info.UnlockNum, 25) << "bits 1..25 are the ones the survival reward draws";
        if (info.UnlockNum == 0) ++freeOnes;
        else {
            EXPECT_FALSE(bitUsed[static_cast<std::size_t>(info.UnlockNum)]) << info.name;
            bitUsed[static_cast<std::size_t>(info.UnlockNum)] = true;
        }
    }
    EXPECT_EQ(freeOnes, 4);
    // With four free entries and at most 25 distinct bits there are no more than 29 ids, so 99 is
    // out of range and falls back to entry 0.
    EXPECT_EQ(accessoryInfo(99).name, accessoryInfo(0).name);
}

TEST(Accessories, FightersWearTheChosenOneAndTurnWithTheirSteering) {
    engine::SettingsStore store;
    auto* previous = engine::SettingsStore::install(&store);
    platform::Device::setLanguageOverride("English");
    {
        // The engine lives in its own block so that it is gone before the globals are restored and
        // the local store goes out of scope.
        engine::Engine eng;
        engine::Scene& s = eng.scene();
        Skirmish::GameManager* gm = nullptr;
        {
            engine::Scene::BuildScope scope(s);
            gm = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        }
        // The choices are made before the fighters are built, and no frame is run afterwards:
        // adding the accessories must by itself show the right one.
        gm->AccesorieB = kSkinColoredAccessory;
        gm->AccesorieR = 13;
        gm->skinColor = engine::Color{1, 0.7f, 0, 1};
        GameObject& blue = buildFighter(s, false, {-3, 0});
        GameObject& red = buildFighter(s, true, {3, 0});
        addFighterAccessories(blue, false);
        addFighterAccessories(red, true);

        GameObject* head = blue.findDescendant("Tete");
        ASSERT_NE(head, nullptr);
        int worn = 0;
        // The true argument includes inactive objects; without it the unworn accessories would be
        // missed and the count below would fail.
        for (SkinBleu* b : s.findObjectsOfType<SkinBleu>(true)) {
            EXPECT_TRUE(b->gameObject().isDescendantOf(*head));
            EXPECT_EQ(b->UnlockNum, accessoryInfo(b->num).UnlockNum);
            if (b->gameObject().activeSelf()) {
                ++worn;
                EXPECT_EQ(b->num, kSkinColoredAccessory);
                EXPECT_EQ(b->getComponent<engine::SpriteRenderer>()->color, gm->skinColor);
            }
        }
        EXPECT_EQ(worn, 1);
        EXPECT_EQ(s.findObjectsOfType<SkinBleu>(true).size(), static_cast<std::size_t>(kAccessoryCount));
        const auto reds = s.findObjectsOfType<SkinRouge>(true);
        ASSERT_EQ(reds.size(), static_cast<std::size_t>(kAccessoryCount));
        for (SkinRouge* r : reds) {
            EXPECT_EQ(r->gameObject().activeSelf(), r->num == 13);
            EXPECT_TRUE(r->getComponent<engine::SpriteRenderer>()->flipX) << "the second fighter faces -x";
            EXPECT_TRUE(r->getComponent<SkinOrientation>()->dir) << "turns with the red steering";
        }
        // Drawn at the head's size, whatever its own scale.
        const engine::Vec3 scale = reds.front()->transform().lossyScale();
        EXPECT_NEAR(scale.x, red.findDescendant("Tete (3)")->getComponent<engine::CircleCollider2D>()->radius(), 1e-4f);
        s.clearAll();
    }
    Skirmish::GameManager::instance.reset();
    platform::Device::setLanguageOverride("");
    engine::SettingsStore::install(previous);
}

}  // namespace
}  // namespace game
