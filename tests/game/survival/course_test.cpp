// The survival course as its generator builds it under the survival arena.
#include <cmath>
#include <set>

#include "engine/physics/rigidbody2d.h"
#include "game/core/endgame.h"
#include "game/fighter/skinad.h"
#include "game/survival/launch_pad.h"
#include "game/survival/survival_hazard.h"
#include "survival_fixture.h"

namespace survival_test {
namespace {

using game::SurvivorMapGeneration;

constexpr float kStep = SurvivorMapGeneration::kGroundStep;

struct Placed {
    std::string name;
    float x;
    float y;
};

// The ground pieces in the order they were built.
std::vector<Placed> ground(GameObject& arena) {
    std::vector<Placed> out;
    for (GameObject* c : arena.children())
        if (c->name().rfind("Escalier", 0) == 0)
            out.push_back({c->name(), c->transform().position().x, c->transform().position().y});
    return out;
}

TEST_F(SurvivalScene, GroundIsRiseLandingFallOutToTwoHundredFortyAndEndsWithALandingPending) {
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::setSeed(seed);
        start();
        const std::vector<Placed> g = ground(arena());
        ASSERT_GE(g.size(), 4u);
        const char* cycle[3] = {"EscalierMonte", "EscalierStable", "EscalierDescend"};
        float expected = kStep;
        for (std::size_t i = 0; i < g.size(); ++i) {
            EXPECT_EQ(g[i].name, cycle[i % 3]) << i;
            EXPECT_FLOAT_EQ(g[i].y, 1.5f);
            EXPECT_NEAR(g[i].x, expected, 1e-3f) << i;
            if (i + 1 < g.size()) {
                const float gap = g[i + 1].x - g[i].x;
                if (i % 3 == 2) {
                    // After a fall the next rise comes a whole 30 to 59 further on.
                    EXPECT_GE(gap, 30 - 1e-3f);
                    EXPECT_LE(gap, 59 + 1e-3f);
                    EXPECT_NEAR(gap, std::round(gap), 1e-3f);
                } else {
                    EXPECT_NEAR(gap, kStep, 1e-3f);
                }
                expected = g[i + 1].x;
            }
        }
        // The pass ends right after a rise, with the landing pending at 240 or beyond.
        EXPECT_EQ(g.back().name, "EscalierMonte");
        EXPECT_EQ(course().TypeObject, 2);
        EXPECT_GE(course().separationEntreElement, SurvivorMapGeneration::kCourseEnd);
        EXPECT_NEAR(course().separationEntreElement, g.back().x + kStep, 1e-3f);
        // Every earlier rise left the ground below 240: the pass did not stop any earlier.
        for (std::size_t i = 0; i + 1 < g.size(); ++i)
            if (g[i].name == "EscalierMonte") {
                EXPECT_LT(g[i].x + kStep, SurvivorMapGeneration::kCourseEnd) << i;
            }
        scene().clearAll();
        game::Skirmish::GameManager::instance.reset();
    }
}

// Where a ground pass starts and what it builds before it stops.
struct GroundCase {
    float x;
    int type;
    std::vector<std::string> built;
};

class GroundStop : public SurvivalScene, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundStop, StopsOnlyWithALandingPendingAtTwoHundredFortyOrMore) {
    start();
    const GroundCase& c = GetParam();
    SurvivorMapGeneration& gen = course();
    const std::size_t before = ground(arena()).size();
    gen.separationEntreElement = c.x;
    gen.TypeObject = c.type;
    gen.groundPass();
    const std::vector<Placed> g = ground(arena());
    std::vector<std::string> built;
    for (std::size_t i = before; i < g.size(); ++i) built.push_back(g[i].name);
    EXPECT_EQ(built, c.built);
    EXPECT_EQ(gen.TypeObject, 2);
    EXPECT_GE(gen.separationEntreElement, SurvivorMapGeneration::kCourseEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, GroundStop,
    ::testing::Values(GroundCase{240, 2, {}},                    // at 240 with a landing pending: nothing
                      GroundCase{500, 2, {}},
                      GroundCase{240, 1, {"EscalierMonte"}},     // past 240 a rise still comes first
                      GroundCase{240, 3, {"EscalierDescend", "EscalierMonte"}},
                      GroundCase{239.9f, 2, {"EscalierStable", "EscalierDescend", "EscalierMonte"}},
                      GroundCase{230, 1, {"EscalierMonte"}}));  // 230 + 17.66 is past 240

// Row starts given to the upper pass and which rows get platforms.
struct RowCase {
    float s1, s2, s3;
    std::set<float> heights;
};

class UpperRows : public SurvivalScene, public ::testing::WithParamInterface<RowCase> {};

TEST_P(UpperRows, ARowStartingAtOrBeyondTwoHundredFortyGetsNoPlatforms) {
    start();
    const RowCase& c = GetParam();
    SurvivorMapGeneration& gen = course();
    const std::size_t before = pieces("Plateform").size();
    gen.separationEntreElement1 = c.s1;
    gen.separationEntreElement2 = c.s2;
    gen.separationEntreElement3 = c.s3;
    gen.upperPass();
    const std::vector<GameObject*> all = pieces("Plateform");
    std::set<float> heights;
    for (std::size_t i = before; i < all.size(); ++i) heights.insert(all[i]->transform().position().y);
    EXPECT_EQ(heights, c.heights);
    for (float s : {gen.separationEntreElement1, gen.separationEntreElement2, gen.separationEntreElement3})
        EXPECT_GE(s, SurvivorMapGeneration::kCourseEnd);
}

INSTANTIATE_TEST_SUITE_P(Starts, UpperRows,
                         ::testing::Values(RowCase{240, 240, 240, {}}, RowCase{240, 250, 100, {45}},
                                           RowCase{239, 300, 240, {15}}, RowCase{0, 241, 0, {15, 45}}));

TEST_F(SurvivalScene, PlatformsSitOnTheirRowsWithPadsBesideThemAndEveryFighterIsReleased) {
    start();
    for (GameObject* p : pieces("Plateform")) {
        const float y = p->transform().position().y;
        EXPECT_TRUE(y == 15 || y == 30 || y == 45) << y;
        EXPECT_LT(p->transform().position().x, SurvivorMapGeneration::kCourseEnd);
        EXPECT_FLOAT_EQ(p->transform().position().z, 6.1f);
    }
    // Rows: 30 to 69 whole units apart.
    for (float row : {15.0f, 30.0f, 45.0f}) {
        std::vector<float> xs;
        for (GameObject* p : pieces("Plateform"))
            if (p->transform().position().y == row) xs.push_back(p->transform().position().x);
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const float gap = xs[i] - xs[i - 1];
            EXPECT_GE(gap, 30 - 1e-3f);
            EXPECT_LE(gap, 69 + 1e-3f);
        }
    }
    const std::vector<GameObject*> pads = pieces("Propulseur");
    ASSERT_FALSE(pads.empty());
    for (GameObject* pad : pads) {
        EXPECT_FLOAT_EQ(pad->transform().rotation(), SurvivorMapGeneration::kBoosterRotation);
        // A quarter turn: the pad throws upwards.
        auto* launcher = pad->getComponentInChildren<game::LaunchPad>();
        ASSERT_NE(launcher, nullptr);
        const engine::Vec2 along = launcher->transform().transformDirection({1, 0});
        EXPECT_NEAR(along.y, 1, 1e-4f);
    }
    // The pieces' lethal zones (and the pit under the arena) end the run, not a duel round.
    EXPECT_EQ(arena().getComponentsInChildren<game::endgame>(true).size(), 0u);
    EXPECT_GT(arena().getComponentsInChildren<game::SurvivalHazard>(true).size(), pieces("Plateform").size());
    // The run starts at once: no part of either fighter is held.
    for (game::skinad* part : scene().findObjectsOfType<game::skinad>(true)) {
        if (part->AiPart) continue;
        if (auto* body = part->getComponent<engine::Rigidbody2D>()) {
            EXPECT_EQ(body->constraints(), 0) << part->gameObject().name();
        }
    }
}

}  // namespace
}  // namespace survival_test
