// A scripted headless round per hazard kind, run by the game binary on the arena that carries it:
// a fighter (both hold swords) is steered onto the hazard and the dump shows what it did and how
// the round goes on.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "binary_run.h"

namespace {

using nlohmann::json;

// One object of one dump by name; `where` picks among same-named objects.
const json* object(const json& dump, const std::string& name, const std::function<bool(const json&)>& where = nullptr) {
    // The pointer leads into the dump itself, so the dump must outlive it. The first match in the
    // dump's order wins, inactive objects included, and null means no match.
    for (const json& o : dump["objects"])
        if (o["name"] == name && (!where || where(o))) return &o;
    return nullptr;
}
float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }
// There is no null check here, so the dump has to contain the manager object.
const json& manager(const json& dump) { return (*object(dump, "GameManager"))["components"]["Skirmish.GameManager"]; }

// One row of the table: the arena number, the scripted input, the length of the run and the checks
// on its dumps. The first dump is taken at step 10, so index n is step 10 * (n + 1), and index 15
// is step 160.
struct Round {
    const char* what;
    int map;
    json input;
    int steps;
    // Checks the run's dumps (one every 10 steps).
    std::function<void(const json& dumps)> check;
};

// A single event at the given step, with no release after it, so the stick is never let go by the
// script. json::array keeps the outer braces a list even with one entry, while the inner name and
// value pairs become objects.
json stick(const char* side, float sx, float sy, int step = 160) {
    return json::array({{{"step", step}, {"stick", {{"side", side}, {"x", sx}, {"y", sy}}}}});
}

// Blue swings its weapon up and down, leaning left by `lean` (and first walks left when `walk`).
json swings(float lean, bool walk) {
    json events = json::array();
    if (walk) events.push_back({{"step", 160}, {"stick", {{"side", "left"}, {"x", -1}, {"y", 0}}}});
    // Thirty events, 12 steps apart, from step 200 to 548, so a round of 400 steps ends before the
    // last of them. Even events push down and odd ones up. With lean 0.6 and walk set, step 200
    // gives (-0.2, -1) and step 212 gives (-0.6, 1).
    for (int i = 0; i < 30; ++i)
        events.push_back({{"step", 200 + i * 12},
                          {"stick", {{"side", "left"}, {"x", i % 2 ? -lean : 0.1f - (walk ? 0.3f : 0)}, {"y", i % 2 ? 1 : -1}}}});
    return events;
}

// The object named `name` whose x is on the given side of 0 (hazards come in left-right pairs).
std::function<bool(const json&)> side(bool right) {
    // An object at exactly 0 counts as left, because only x above 0 is right.
    return [right](const json& o) { return (o["position"][0].get<float>() > 0) == right; };
}

// Turns a table row into one run of the game binary and hands back its dumps. Both the input and
// the dump go through files in the run's own folder, and each row overwrites those of the row
// before.
class HazardRounds : public scenario::BinaryRun {
protected:
    json run(const Round& r) {
        write("input.json", r.input.dump());
        // The base class's run is named in full because the one defined here hides it. The fixed
        // seed keeps a row's random choices the same from run to run.
        const Result result = BinaryRun::run("--scene 'duel 1' --seed 7 --steps " + std::to_string(r.steps) +
                                             " --set Skirmish.GameManager.map=" + std::to_string(r.map) +
                                             " --set Skirmish.GameManager.OnePlayer=false --set Skirmish.GameManager.weaponB=1"
                                             " --set Skirmish.GameManager.weaponR=1 --input '" + path("input.json") +
                                             "' --dump '" + path("dump.json") + "' --dump-every 10");
        // An EXPECT and not an ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a failed run the dump is still read.
        EXPECT_EQ(result.status, 0) << r.what << ": " << result.stderrText;
        return readJson("dump.json");
    }
};

// Hazards that come in pairs are mostly checked on both sides: the one the fighter reaches must
// have acted, and its twin must be untouched. This shows that contact set it off, and not the
// start of the round.
TEST_F(HazardRounds, EachHazardActsOnTheFighterSteeredOntoIt) {
    const Round rounds[] = {
        {"red walks onto the mine of the canyon", 0, stick("right", 1, 0), 320,
         [](const json& dumps) {
             const json& last = dumps.back();
             auto right = [](const json& o) { return o["position"][0].get<float>() > 0; };
             const json* mine = object(last, "Trap", right);
             ASSERT_TRUE(mine);
             EXPECT_FALSE((*mine)["activeSelf"]);
             EXPECT_TRUE((*object(last, "Trap", [](const json& o) { return o["position"][0].get<float>() < 0; }))["activeSelf"]);
             // The name alone is not enough, since explosions that have not gone off are in the
             // dump too; the active one is wanted.
             const json* blast = object(last, "Explosion", [](const json& o) { return o["activeSelf"].get<bool>(); });
             ASSERT_TRUE(blast) << "the mine's explosion went off";
             EXPECT_NEAR(x(*blast), 14, 0.01f);
             float highest = 0;
             // The peak is taken over all dumps because the fighter may be back on the ground by
             // the last one. With a dump every 10 steps, the true top of the flight can be a
             // little higher than the value found.
             for (const json& d : dumps) highest = std::max(highest, y(*object(d, "Corps d")));
             EXPECT_GT(highest, 6) << "the blast threw the red fighter";
             EXPECT_EQ(manager(last)["nombreParty"], 0) << "the round goes on";
         }},
        {"red walks into the laboratory's electric field", 24, stick("right", 1, 0), 500,
         [](const json& dumps) {
             // One dump naming the second fighter is enough, so the strike need not last until the
             // end of the run.
             bool struck = false;
             for (const json& d : dumps)
                 for (const json& o : d["objects"])
                     if (o["name"] == "Champ electrique" && o["components"]["electricity"]["ParentStick"] == "Perso 2") struck = true;
             EXPECT_TRUE(struck);
             const json& last = dumps.back();
             EXPECT_LT(y(*object(last, "Corps d")), -0.5f) << "it sank through the floor";
             EXPECT_EQ(manager(last)["GaucheVictory"], 1) << "and lost the round";
         }},
        {"red slips on the beach's banana", 6, stick("right", -1, 0), 320,
         [](const json& dumps) {
             // Red starts by walking left here, so the peel it meets is the one on the right half,
             // the one with x above 0.
             auto peelAt4 = [](const json& o) { return o["position"][0].get<float>() > 0; };
             bool spun = false;
             for (const json& d : dumps) {
                 const json& peel = *object(d, "banana", peelAt4);
                 // The drag is compared in the same dump that shows the peel at work, because it
                 // holds only for that time: the last dump must have it back at 0.
                 if (peel["components"]["banana"]["Etat"] == true) {
                     spun = true;
                     EXPECT_EQ(peel["components"]["banana"]["Parentstick"], "Perso 2");
                     EXPECT_EQ((*object(d, "Corps d"))["components"]["Rigidbody2D"]["drag"], 100);
                 }
             }
             // Without this check the round would pass even if the peel never worked, as the
             // expectations inside the loop would not run at all.
             EXPECT_TRUE(spun);
             const json& last = dumps.back();
             EXPECT_FALSE((*object(last, "banana", peelAt4))["activeSelf"]) << "the peel is gone";
             EXPECT_EQ((*object(last, "Corps d"))["components"]["Rigidbody2D"]["drag"], 0);
             EXPECT_EQ(manager(last)["nombreParty"], 0);
         }},
        {"blue's sword wears the temple's crate", 10, swings(0.6f, true), 400,
         [](const json& dumps) {
             const json& last = dumps.back();
             const json* left = object(last, "BlockDes", [](const json& o) { return o["position"][0].get<float>() < 0; });
             const json* right = object(last, "BlockDes", [](const json& o) { return o["position"][0].get<float>() > 0; });
             ASSERT_TRUE(left && right);
             const float hp = (*left)["components"]["BlockDes"]["Hp"];
             EXPECT_LT(hp, 0.9f) << "blue's sword hit the crate beside it again and again";
             // The sprite's red channel follows the crate's health one to one: at 0.8 health it
             // reads 0.8.
             EXPECT_FLOAT_EQ((*left)["components"]["SpriteRenderer"]["color"][0].get<float>(), hp) << "darkened";
             EXPECT_EQ((*right)["components"]["BlockDes"]["Hp"], 1);
         }},
        {"the rooftop bomb counts down and goes off", 4, json::array(), 1700,
         [](const json& dumps) {
             // Index 20 is step 210, early enough for the count to be still running. The count is
             // checked against a range, and the text on screen must then show that same number.
             const json& early = dumps[20];
             const int count = (*object(early, "TimeBomb"))["components"]["TimeBomb"]["timeToActivate"];
             EXPECT_GE(count, 20);
             EXPECT_LE(count, 29);
             EXPECT_EQ((*object(early, "TimeBombe"))["components"]["TextMesh"]["text"], std::to_string(count));
             // With 1700 steps and no input, the count reaches 0 by itself before the last dump.
             const json& last = dumps.back();
             const json& bomb = *object(last, "TimeBomb");
             EXPECT_EQ(bomb["components"]["TimeBomb"]["timeToActivate"], 0);
             EXPECT_FALSE(bomb["components"]["SpriteRenderer"]["enabled"]);
             EXPECT_EQ(bomb["components"]["Rigidbody2D"]["constraints"], 7);
             EXPECT_TRUE((*object(last, "Explosion"))["activeSelf"]);
         }},
        {"meteors fall on the floating raft", 29, json::array(), 420,
         [](const json& dumps) {
             const json& last = dumps.back();
             int falling = 0;
             // The height limit leaves out active meteors at 40 or above, so only one that has
             // come down below that is counted.
             for (const json& o : last["objects"])
                 if (o["name"] == "Meteore" && o["activeSelf"] == true && y(o) < 40) ++falling;
             EXPECT_EQ(falling, 1) << "one meteor 6 s in";
             // The drop position is only held to its bounds, so the check does not depend on which
             // value the seed yields.
             const float xpos = (*object(last, "MeteoreApparition"))["components"]["MeteoreApparition"]["xpos"];
             EXPECT_GE(xpos, -12);
             EXPECT_LE(xpos, 12);
         }},
        {"red walks under a shrinking block of the forest ruins", 3, stick("right", 1, 0), 400,
         [](const json& dumps) {
             // Index 15 is step 160, the very step of the stick event, so red has not had time to
             // reach the block.
             const json& untouched = *object(dumps[15], "chutebloc", side(true));
             EXPECT_EQ(untouched["components"]["chutebloc"]["time"], 0) << "nothing touched it during the countdown";
             const json& last = dumps.back();
             const json& right = *object(last, "chutebloc", side(true));
             const float t = right["components"]["chutebloc"]["time"];
             EXPECT_GT(t, 0);
             EXPECT_LT(t, 7.0f);
             // The width is the remaining time plus 0.02, and the height is that width divided by
             // 2.96. With 5.9 left, the block is 5.92 wide and 2 high.
             EXPECT_NEAR(right["scale"][0].get<float>(), t + 0.02f, 1e-3f);
             EXPECT_NEAR(right["scale"][1].get<float>(), (t + 0.02f) / 2.96f, 1e-3f);
             EXPECT_EQ((*object(last, "chutebloc", side(false)))["components"]["chutebloc"]["time"], 0);
         }},
        {"blue's sword sets off the desert mine's TNT", 19, swings(1, true), 400,
         [](const json& dumps) {
             const json& last = dumps.back();
             EXPECT_FALSE((*object(last, "TNTScript", side(false)))["activeSelf"]);
             EXPECT_TRUE((*object(last, "TNTScript", side(true)))["activeSelf"]);
             // The crate's blast was detached from it at start: it is a root object now.
             const json* blast = object(last, "Explosion", [](const json& o) { return o["path"] == "Explosion" && o["activeSelf"] == true; });
             ASSERT_TRUE(blast);
             // It went off where the crate was when struck (blue may have shoved it along first).
             const json& crate = *object(last, "TNTScript", side(false));
             EXPECT_NEAR(x(*blast), x(crate), 0.5f);
             EXPECT_LT(x(crate), -11.5f) << "the crate on blue's side";
         }},
        {"the factory's lifters climb out and its platform travels", 5, json::array(), 400,
         [](const json& dumps) {
             const json& first = dumps.front();
             const json& lifter = *object(first, "PropulseurPosition", side(false));
             EXPECT_GT(y(lifter), 0) << "10 steps in, out of the ground it was sunk in";
             const json& last = dumps.back();
             EXPECT_EQ((*object(last, "PropulseurPosition", side(false)))["components"]["PropulseurPosition"]["time"], -4);
             // The extremes start far outside the arena, so the first dump replaces both.
             float lowX = 1e9f, highX = -1e9f;
             std::set<int> states;
             for (const json& d : dumps) {
                 const json& platform = *object(d, "MovibleObject");
                 lowX = std::min(lowX, x(platform));
                 highX = std::max(highX, x(platform));
                 states.insert(platform["components"]["MovibleObject"]["state"].get<int>());
             }
             EXPECT_GT(highX - lowX, 5) << "the platform travels";
             // The sets must be equal, so a sampled state outside 1 to 3 fails the check just as a
             // missing one does.
             EXPECT_EQ(states, (std::set<int>{1, 2, 3}));
         }},
        {"red bounces on the neon arena's pad", 11, stick("right", 1, 0), 320,
         [](const json& dumps) {
             float brightest = 0;
             // The strongest value over the run is kept, so a flash that has faded by the last
             // dump still counts. The pad on the other side must read 0 at the end.
             for (const json& d : dumps)
                 brightest = std::max(brightest, (*object(d, "blockrepul", side(true)))["components"]["blockrepul"]["colorIntensity"].get<float>());
             EXPECT_GT(brightest, 0.5f) << "it flashed";
             EXPECT_EQ((*object(dumps.back(), "blockrepul", side(false)))["components"]["blockrepul"]["colorIntensity"], 0);
         }},
        {"the windmill hill drops a crate", 9, json::array(), 260,
         [](const json& dumps) {
             int out = 0;
             // Each comparison adds 1 or 0, so the sum is the number of active crates; a second
             // crate would fail the check too.
             for (const json& o : dumps.back()["objects"]) out += o["name"] == "Caisse" && o["activeSelf"] == true;
             EXPECT_EQ(out, 1);
         }},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.what);
        const json dumps = run(r);
        // The checks call back() on the dumps, which is not allowed on an empty array, so the test
        // stops here instead. A fatal assertion inside a check leaves only that check, and the
        // next round still runs.
        ASSERT_TRUE(dumps.is_array() && !dumps.empty());
        r.check(dumps);
    }
}

}  // namespace
