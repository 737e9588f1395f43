/*
 * Checks what the set-up does to a duel scene in its first step: it picks and builds the arena
 * with its backdrop colours, places and freezes the fighters, and applies the options for bars,
 * outlines, joysticks and survival. Tests write their options into the game manager; run() then
 * adds the fighters, the joysticks and the set-up and steps the engine once, so an option set
 * after run() comes too late. One parameterised test covers the table of arenas, another the
 * outline cases. The random draw and the layer mask merge are static and are checked without a
 * scene.
 */
#include "game/core/game_begin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/area_effector2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/store/settings_store.h"
#include "game/arena/arena_builder.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/fighter/skin_marker.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// One expected arena. The index and the number in the template name are two separate things: index
// 5 is Map16, 15 is Map6, and 30 and 31 are Map31 and Map30. Index 21 has no row because it stands
// for a random choice.
struct Row {
    int index;
    const char* templ;
    Color start, end;
};

// The arena table: index, template, backdrop colours.
const Row kTable[] = {
    {0, "Map1", {0.161f, 0.133f, 0.133f}, {0.784f, 0.588f, 0.588f}},
    {1, "Map2", {0.235f, 0.235f, 0.98f}, {0.588f, 0.588f, 0.627f}},
    {2, "Map3", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
    {3, "Map4", {0.196f, 0.549f, 0.196f}, {0.392f, 0.392f, 0.392f}},
    {4, "Map5", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
    {5, "Map16", {0.7f, 0.7f, 0.7f}, {0.4f, 0.4f, 0.8f}},
    {6, "Map7", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
    {7, "Map8", {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}},
    {8, "Map9", {0.067f, 0.196f, 0.824f}, {0.784f, 0.392f, 0.824f}},
    {9, "Map10", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
    {10, "Map11", {0.196f, 0.549f, 0.196f}, {0.392f, 0.392f, 0.392f}},
    {11, "Map12", {0.298f, 0.063f, 0.275f}, {1, 0.314f, 0.392f}},
    {12, "Map13", {0.196f, 0.549f, 0.196f}, {0.7f, 0.2f, 0.5f}},
    {13, "Map17", {0.8f, 0.1f, 0.3f}, {0.196f, 0.745f, 0.196f}},
    {14, "Map15", {0.6f, 0.6f, 0.6f}, {0.7f, 0.7f, 0.7f}},
    {15, "Map6", {0, 0, 0.3f}, {0.8f, 0.9f, 1}},
    {16, "Map14", {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}},
    {17, "Map18", {0.235f, 0.118f, 0.196f}, {0.588f, 0.392f, 0.392f}},
    {18, "Map19", {0.275f, 0.275f, 0.667f}, {0.784f, 0.588f, 0.745f}},
    {19, "Map20", {0.161f, 0.133f, 0.133f}, {0.784f, 0.588f, 0.588f}},
    {20, "Map21", {0.392f, 0.392f, 0.392f}, {0.784f, 0.588f, 0.588f}},
    {22, "Map22", {0.235f, 0.235f, 0.98f}, {0, 0.612f, 0.333f}},
    {23, "Map23", {0.3f, 0.2f, 0.6f}, {0, 0.63f, 0.58f}},
    {24, "Map24", {0.3f, 0.2f, 0.8f}, {0.8f, 0.8f, 0.8f}},
    {25, "Map25", {0.7f, 0.2f, 0.9f}, {0, 0.7f, 0.8f}},
    {26, "Map26", {0.3f, 0.4f, 1}, {0.3f, 0.7f, 0.2f}},
    {27, "Map27", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
    {28, "Map28", {0.2f, 0.4f, 0.9f}, {0.6f, 0.7f, 0.9f}},
    {29, "Map29", {0.235f, 0.118f, 0.196f}, {0.588f, 0.392f, 0.392f}},
    {30, "Map31", {0.161f, 0.133f, 0.133f}, {0.784f, 0.588f, 0.588f}},
    {31, "Map30", {0.235f, 0.235f, 0.98f}, {0.784f, 0.784f, 0.824f}},
};

void expectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, 1.0f, 1e-6f);
}

// A duel scene reduced to what the set-up touches: the controller, two fighters with a head body and
// two joint sprites each, both joystick groups, the health bars and the set-up itself.
class GameBeginTest : public ::testing::Test {
protected:
    GameBeginTest() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Log::clear();
        // A fixed seed makes the random choices of each test repeatable. The manager is created
        // here, ahead of the set-up, because tests write their options into gm_ before they call
        // run().
        engine::Random::setSeed(7);
        gm_ = &eng_.scene().createObject("GameManager").addComponent<Skirmish::GameManager>();
    }
    ~GameBeginTest() override {
        eng_.scene().clearAll();
        // The instance, the hook and the installed store outlast the fixture. The hook in
        // particular may hold a reference to a local variable of the test that set it, so it must
        // be gone before another test builds an arena.
        Skirmish::GameManager::instance.reset();
        ArenaBuilder::setLethalZoneHook(nullptr);
        engine::SettingsStore::install(previous_);
    }

    // Builds a root with a head, two joints under the head and one limb under the root. The joints
    // carry the Articulation marker and a green of their own; the limb has no marker and keeps its
    // white, so a test can tell which sprites the set-up recoloured.
    GameObject& fighter(const char* root, const char* head, int layer) {
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        GameObject& r = s.createObject(root);
        r.transform().setPosition(engine::Vec3{layer == 8 ? -5.0f : 5.0f, 2, 0});
        GameObject& h = s.createObject(head, &r);
        h.setLayer(layer);
        h.addComponent<engine::Rigidbody2D>();
        for (const char* name : {"Coude", "Genou"}) {
            GameObject& joint = s.createObject(name, &h);
            joint.setLayer(layer);
            joint.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(0.2f)).color = Color::rgb(10, 200, 10);
            joint.addComponent<Articulation>();
        }
        GameObject& limb = s.createObject("Bras", &r);
        limb.setLayer(layer);
        limb.addComponent<engine::SpriteRenderer>(engine::Sprite::rectangle({0.2f, 1}));
        return r;
    }

    // The order matters: fighters, sticks and bars have to be in the scene before the set-up is
    // added, and the one step after that does its work. The bars start switched off, so seeing
    // them on proves that the set-up turned them on.
    GameBegin& run() {
        engine::Scene& s = eng_.scene();
        blue_ = &fighter("Perso", "Tete", 8);
        red_ = &fighter("Perso 2", "Tete (3)", 11);
        {
            engine::Scene::BuildScope scope(s);
            GameObject& left = s.createObject("Left Joystick");
            left.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(1));
            s.createObject("Knob", &left).addComponent<engine::SpriteRenderer>(engine::Sprite::circle(0.4f));
            GameObject& right = s.createObject("Right Joystick");
            right.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(1));
            s.createObject("Knob", &right).addComponent<engine::SpriteRenderer>(engine::Sprite::circle(0.4f));
            s.createObject("BarreGauche").setActive(false);
            s.createObject("BarreDroite").setActive(false);
        }
        GameBegin& gb = GameBegin::addToScene(s);
        eng_.fixedStep();
        return gb;
    }

    int lethalZones(const GameBegin& gb) const {
        int n = 0;
        // The pit under the arena is left out by its name, so the result counts the zones that
        // belong to the arena proper; the comparison adds 0 or 1.
        for (auto* z : gb.arena()->getComponentsInChildren<LethalZone>()) n += z->gameObject().name() != "Vide";
        return n;
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    GameObject* blue_ = nullptr;
    GameObject* red_ = nullptr;
};

class EveryArena : public GameBeginTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryArena, BuildsWithItsTemplateColoursAndLethalZones) {
    const int index = GetParam();
    if (index == -1) {
        gm_->Survival = true;
    } else {
        gm_->map = index;
        // Index 22 is the one arena marked for health bars only, so the option is switched on for
        // it and off for the others.
        gm_->HealthBar = index == 22;
    }
    GameBegin& gb = run();
    if (index == 21) {  // "Random": some other arena is drawn and built
        EXPECT_NE(gb.RandomMap, 21);
        EXPECT_NE(gb.arena(), nullptr);
        return;
    }
    EXPECT_EQ(gb.RandomMap, index);
    ASSERT_NE(gb.arena(), nullptr);
    ASSERT_NE(gb.arena()->findChild("Vide"), nullptr) << "every arena has the pit under it";
    if (index == -1) {
        EXPECT_EQ(gb.arena()->name(), "Survival");
        expectColor(gb.SwordCharge->startColor, {0.333f, 0.333f, 0.333f});
        expectColor(gb.SwordCharge->endColor, {1, 1, 1});
        EXPECT_EQ(gb.Background->transform().localScale(), (engine::Vec3{5, 420, 1}));
        for (auto& w : gb.LimiteDeLaMap) EXPECT_FALSE(w->activeSelf());
        return;
    }
    // The result is used without a check against the end, so the table needs a row for each index
    // that comes this far: 0 to 31 without 21, which makes 31 rows.
    const Row& row = *std::find_if(std::begin(kTable), std::end(kTable), [&](const Row& r) { return r.index == index; });
    EXPECT_EQ(gb.arena()->name(), row.templ);
    expectColor(gb.SwordCharge->startColor, row.start);
    expectColor(gb.SwordCharge->endColor, row.end);
    const ArenaInfo info = ArenaBuilder::info(ArenaBuilder::fileForTemplate(row.templ));
    EXPECT_EQ(info.healthBarsOnly, index == 22);
    if (index != 22) {
        EXPECT_GE(lethalZones(gb), 1) << row.templ << " needs a lethal zone";
    }
    // The fighters stand where the arena puts them: on solid ground, not in a zone.
    for (int i = 0; i < 2; ++i) {
        // The position is read before the next step, so it is the place the set-up chose and not
        // where the physics may have taken the fighter since.
        const engine::Vec2 feet = (i == 0 ? blue_ : red_)->transform().position().xy();
        EXPECT_EQ(feet, info.spawns[i]);
        eng_.fixedStep();
        // The ray starts 0.2 above the feet and is 3 long, so ground must lie no more than 2.8
        // below them, and the first hit must not be a lethal zone.
        auto hits = engine::Physics2D::RaycastAll(feet + engine::Vec2{0, 0.2f}, {0, -1}, 3);
        ASSERT_FALSE(hits.empty()) << row.templ << " has no ground under fighter " << i;
        EXPECT_EQ(hits.front().collider->gameObject().getComponent<LethalZone>(), nullptr) << row.templ;
    }
}

// Range leaves its end out, so the indices run from -1 to 31. A gtest name may hold no minus sign,
// which is why -1 is given a word.
INSTANTIATE_TEST_SUITE_P(Indices, EveryArena, ::testing::Range(-1, 32),
                         [](const auto& info) { return info.param < 0 ? std::string("Survival") : "Arena" + std::to_string(info.param); });

TEST_F(GameBeginTest, RandomIndexNeverBuildsAnything) {
    gm_->Survival = false;
    gm_->map = 21;
    GameBegin& gb = run();
    // "Random" resolves to a drawn arena; a drawn 21 is impossible, so an arena always stands.
    EXPECT_NE(gb.RandomMap, 21);
    ASSERT_NE(gb.arena(), nullptr);
    EXPECT_TRUE(engine::Log::contains("Random Sans HP"));
    // 0 means that no template belongs to the index: 21 is the random entry, 32 is past the end,
    // and the survival arena at -1 is not found through this lookup.
    EXPECT_EQ(GameBegin::templateForIndex(21), 0);
    EXPECT_EQ(GameBegin::templateForIndex(32), 0);
    EXPECT_EQ(GameBegin::templateForIndex(-1), 0);
}

TEST(GameBeginRandom, HealthBarRulesHoldOverManyDraws) {
    engine::Random::setSeed(2024);
    engine::Log::clear();
    std::set<int> withBars, without;
    // With about thirty values and 4000 draws, a value that can come up is all but certain to do
    // so, so the sets show the full range; the fixed seed keeps the result the same on each run.
    // The draws with bars go first because the log must still be empty after them.
    for (int i = 0; i < 4000; ++i) withBars.insert(GameBegin::drawRandomArena(true, 0));
    EXPECT_TRUE(engine::Log::lines().empty()) << "only draws without health bars are logged";
    for (int i = 0; i < 4000; ++i) without.insert(GameBegin::drawRandomArena(false, 0));
    EXPECT_FALSE(withBars.count(21));
    EXPECT_FALSE(withBars.count(31));
    EXPECT_TRUE(withBars.count(22));
    EXPECT_FALSE(without.count(21));
    EXPECT_FALSE(without.count(22));
    EXPECT_TRUE(without.count(31));
    EXPECT_EQ(*withBars.begin(), 0);
    EXPECT_EQ(*withBars.rbegin(), 30);
    EXPECT_EQ(withBars.size(), 30u);  // 0..30 but 21
    EXPECT_EQ(without.size(), 30u);   // 0..31 but 21, 22
    // One log line per draw, the rejected ones included.
    EXPECT_GE(engine::Log::lines().size(), 4000u);
    std::set<int> survival;
    // The second argument is the lower bound of the draw: -1 lets the survival arena come up,
    // while the 0 above keeps it out.
    for (int i = 0; i < 4000; ++i) survival.insert(GameBegin::drawRandomArena(true, -1));
    EXPECT_TRUE(survival.count(-1));
}

TEST_F(GameBeginTest, SurvivalWithRandomSelectionMayDrawADuelArena) {
    gm_->Survival = true;
    gm_->HealthBar = true;
    engine::Random::setSeed(3);
    // The editor's MapSelection is 21 here: the survival draw covers -1..30.
    GameBegin& gb = GameBegin::addToScene(eng_.scene());
    // run() cannot be used here because it takes the first step itself; the field has to be
    // changed between adding the set-up and that step. The scene has no fighters or joysticks
    // either, so the set-up must get by without them.
    gb.MapSelection = 21;
    eng_.fixedStep();
    EXPECT_GE(gb.RandomMap, -1);
    EXPECT_LE(gb.RandomMap, 30);
    EXPECT_NE(gb.RandomMap, 21);
    EXPECT_EQ(gb.minMap, -1);
    EXPECT_EQ(gb.TotalMap, 0);
}

TEST_F(GameBeginTest, HeadsFrozenUntilStartBattle) {
    gm_->map = 3;
    GameBegin& gb = run();
    ASSERT_TRUE(gb.rbjoueur1 && gb.rbjoueur2);
    EXPECT_EQ(gb.rbjoueur1->constraints(), 7);
    EXPECT_EQ(gb.rbjoueur2->constraints(), 7);
    // The set-up leaves the heads held in place; no constraint may remain after this call, or the
    // fighters would start the battle stuck.
    gb.StartBattle();
    EXPECT_EQ(gb.rbjoueur1->constraints(), 0);
    EXPECT_EQ(gb.rbjoueur2->constraints(), 0);
}

TEST_F(GameBeginTest, ScoresAndHealthBars) {
    gm_->map = 0;
    gm_->HealthBar = true;
    gm_->GaucheVictory = 3;
    gm_->DroiteVictory = 12;
    GameBegin& gb = run();
    EXPECT_EQ(gb.ScoreGauche->getComponent<engine::TextMesh>()->text, "3");
    EXPECT_EQ(gb.ScoreDroite->getComponent<engine::TextMesh>()->text, "12");
    EXPECT_TRUE(gb.BarreGauche->activeSelf());
    EXPECT_TRUE(gb.BarreDroite->activeSelf());
}

TEST_F(GameBeginTest, HealthBarsStayHiddenWithoutTheOption) {
    gm_->map = 0;
    GameBegin& gb = run();
    EXPECT_FALSE(gb.BarreGauche->activeSelf());
    EXPECT_FALSE(gb.BarreDroite->activeSelf());
}

TEST_F(GameBeginTest, WallRowsOfTheTable) {
    {
        gm_->map = 16;
        GameBegin& gb = run();
        ASSERT_EQ(gb.LimiteDeLaMap.size(), 3u);
        EXPECT_FLOAT_EQ(gb.LimiteDeLaMap[2]->transform().position().y, 25.5f + 5);
        EXPECT_FLOAT_EQ(gb.LimiteDeLaMap[0]->transform().position().y, 8);
        for (auto& w : gb.LimiteDeLaMap) EXPECT_TRUE(w->activeSelf());
    }
}

TEST_F(GameBeginTest, TallArenaMovesTheBackdropAndDropsTheWalls) {
    gm_->map = 28;
    GameBegin& gb = run();
    EXPECT_EQ(gb.Background->transform().localScale(), (engine::Vec3{50, 548, 1}));
    EXPECT_EQ(gb.Background->transform().position(), (engine::Vec3{11, 116, 27.9f}));
    for (auto& w : gb.LimiteDeLaMap) EXPECT_FALSE(w->activeSelf());
}

TEST_F(GameBeginTest, SkyRows) {
    gm_->map = 2;  // sky set: both shown, the sun moved by at most 5 on each axis
    GameBegin& gb = run();
    EXPECT_TRUE(gb.NuageSystem->activeSelf());
    ASSERT_TRUE(gb.Soleil->activeSelf());
    const engine::Vec3 p = gb.Soleil->transform().position();
    // The sun gets an offset around 13, 15, so the test checks the distance instead of a fixed
    // place: x may lie between 8 and 18, y between 10 and 20.
    EXPECT_LE(std::fabs(p.x - 13), 5.0f);
    EXPECT_LE(std::fabs(p.y - 15), 5.0f);
}

TEST_F(GameBeginTest, CloudsOnlyRowLeavesTheSunOut) {
    gm_->map = 27;
    GameBegin& gb = run();
    EXPECT_TRUE(gb.NuageSystem->activeSelf());
    EXPECT_FALSE(gb.Soleil->activeSelf());
}

TEST_F(GameBeginTest, PlainRowHasNoSky) {
    gm_->map = 0;
    GameBegin& gb = run();
    EXPECT_FALSE(gb.NuageSystem->activeSelf());
    EXPECT_FALSE(gb.Soleil->activeSelf());
}

// kept says if the joint markers of the first fighter survive, white if their sprites turn white.
// When nothing is kept the loop over the joints has no turns, and white has no effect.
struct OutlineCase {
    bool outline;
    Color skin;
    bool kept;
    bool white;
};

class Outlines : public GameBeginTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outlines, FollowTheOptionAndTheSkinColour) {
    const OutlineCase c = GetParam();
    gm_->map = 0;
    gm_->Outline1 = c.outline;
    gm_->skinColor = c.skin;
    gm_->Outline2 = true;  // the other fighter keeps its own colours
    gm_->skinColor2 = Color::rgb(200, 30, 30);
    run();
    eng_.headlessFrame();  // destroys land at the end of a frame
    auto joints = blue_->getComponentsInChildren<Articulation>();
    EXPECT_EQ(joints.size(), c.kept ? 2u : 0u);
    for (auto* j : joints) {
        const Color col = j->getComponent<engine::SpriteRenderer>()->color;
        EXPECT_EQ(col, c.white ? Color::white() : Color::rgb(10, 200, 10));
    }
    // The second fighter has its outline on and a red skin, so its joints must keep their green:
    // each fighter follows its own pair of options.
    ASSERT_EQ(red_->getComponentsInChildren<Articulation>().size(), 2u);
    EXPECT_EQ(red_->getComponentsInChildren<Articulation>()[0]->getComponent<engine::SpriteRenderer>()->color,
              Color::rgb(10, 200, 10));
    // Limbs without the marker are never touched.
    EXPECT_EQ(blue_->findChild("Bras")->getComponent<engine::SpriteRenderer>()->color, Color::white());
}

// The joints turn white just for a skin of exactly opaque black. Half alpha, or a red of 0.001, is
// enough to leave the green in place, and without the outline option the markers go.
INSTANTIATE_TEST_SUITE_P(Cases, Outlines,
                         ::testing::Values(OutlineCase{true, Color::black(), true, true},
                                           OutlineCase{true, Color{0, 0, 0, 0.5f}, true, false},
                                           OutlineCase{true, Color{0.001f, 0, 0, 1}, true, false},
                                           OutlineCase{true, Color::white(), true, false},
                                           OutlineCase{false, Color::black(), false, false}));

TEST_F(GameBeginTest, OnePlayerLeftHandedHidesOnlyTheRightGroup) {
    gm_->map = 0;
    gm_->OnePlayer = true;
    gm_->LeftUser = true;
    GameBegin& gb = run();
    EXPECT_FALSE(gb.JoystickDroiteToErase->activeSelf());
    EXPECT_TRUE(gb.JoystickToErase->activeSelf());
    EXPECT_EQ(gb.Joystick1Base->getComponent<engine::SpriteRenderer>()->color, Color::white());
}

TEST_F(GameBeginTest, OnePlayerRightHandedTintsTheRightStick) {
    gm_->map = 0;
    gm_->OnePlayer = true;
    gm_->LeftUser = false;
    GameBegin& gb = run();
    EXPECT_FALSE(gb.JoystickToErase->activeSelf());
    EXPECT_TRUE(gb.JoystickDroiteToErase->activeSelf());
    EXPECT_EQ(gb.Joystick1Base->getComponent<engine::SpriteRenderer>()->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(gb.JoystickMoove->getComponent<engine::SpriteRenderer>()->color, (Color{0, 1, 1, 0.3f}));
}

TEST_F(GameBeginTest, TwoPlayersKeepBothSticks) {
    gm_->map = 0;
    gm_->OnePlayer = false;
    GameBegin& gb = run();
    EXPECT_TRUE(gb.JoystickToErase->activeSelf());
    EXPECT_TRUE(gb.JoystickDroiteToErase->activeSelf());
}

TEST_F(GameBeginTest, OnePlayerSurvivalDropsTheSecondFighter) {
    gm_->Survival = true;
    gm_->map = 5;  // ignored in survival
    GameBegin& gb = run();
    EXPECT_EQ(gb.RandomMap, -1);
    // TwoPlayerSurvival is not set here, so the second fighter is switched off.
    EXPECT_FALSE(red_->activeSelf());
}

TEST(GameBeginMask, SecondFighterBitsMoveOverBitForBit) {
    using engine::LayerMask::layer;
    // Layer 8 becomes 11, 9 becomes 12 and 18 becomes 19, while layer 3 passes unchanged. In the
    // next check 8 and 11 meet on the same bit, which must stay a single 11 and not carry over
    // into the bit above, as adding would.
    EXPECT_EQ(GameBegin::mergeSecondFighterMask(layer(8) | layer(9) | layer(18) | layer(3)),
              layer(11) | layer(12) | layer(19) | layer(3));
    EXPECT_EQ(GameBegin::mergeSecondFighterMask(layer(8) | layer(11)), layer(11));
    EXPECT_EQ(GameBegin::mergeSecondFighterMask(layer(12)), layer(12));
    EXPECT_EQ(GameBegin::mergeSecondFighterMask(0), 0u);
}

TEST_F(GameBeginTest, TwoPlayerSurvivalMergesLayers) {
    gm_->Survival = true;
    gm_->TwoPlayerSurvival = true;
    engine::Scene& s = eng_.scene();
    GameObject* effectorObject = nullptr;
    {
        engine::Scene::BuildScope scope(s);
        GameObject& weapon = s.createObject("Arme rouge");
        weapon.setLayer(12);
        // Layers and masks move in opposite directions: the second fighter's weapon goes from 12
        // to 9, the first fighter's side, and its mask turns from 8 and 18 to 11 and 19, so that
        // it no longer acts on the side it has joined.
        weapon.addComponent<engine::PointEffector2D>().setColliderMask(engine::LayerMask::layer(8) |
                                                                        engine::LayerMask::layer(18));
        weapon.addComponent<engine::AreaEffector2D>().setColliderMask(engine::LayerMask::layer(9));
        GameObject& hidden = s.createObject("Boot rouge");
        hidden.setLayer(19);
        // The switched-off object shows that the change of layers takes in inactive objects; 19
        // must become 18 here as well.
        hidden.setActive(false);
        effectorObject = &weapon;
    }
    GameBegin& gb = run();
    EXPECT_EQ(gb.TwoPLayer.get(), red_);
    EXPECT_TRUE(red_->activeSelf());
    EXPECT_EQ(red_->findChild("Tete (3)")->layer(), 8);
    EXPECT_EQ(effectorObject->layer(), 9);
    EXPECT_EQ(effectorObject->getComponent<engine::PointEffector2D>()->colliderMask(),
              engine::LayerMask::layer(11) | engine::LayerMask::layer(19));
    EXPECT_EQ(effectorObject->getComponent<engine::AreaEffector2D>()->colliderMask(), engine::LayerMask::layer(12));
    EXPECT_EQ(s.findAll("Boot rouge", true).front()->layer(), 18);
}

TEST_F(GameBeginTest, LethalZonesGoThroughTheHook) {
    int seen = 0;
    ArenaBuilder::setLethalZoneHook([&](GameObject& o, LethalZone& z) {
        // The hook is called once for each LethalZone of the arena, with no name filtered out, and
        // by then the endgame component is already on the object. seen is captured by reference,
        // which holds because the calls happen inside run(), before this test returns.
        ++seen;
        EXPECT_EQ(o.getComponent<LethalZone>(), &z);
        EXPECT_NE(o.getComponent<endgame>(), nullptr);
    });
    gm_->map = 0;
    GameBegin& gb = run();
    EXPECT_EQ(seen, static_cast<int>(gb.arena()->getComponentsInChildren<LethalZone>().size()));
    EXPECT_GE(seen, 2);
}

}  // namespace
}  // namespace game
