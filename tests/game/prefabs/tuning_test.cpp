/*
 * Feeds DataNode a document of bad numbers and checks that each getter refuses its member with a
 * DataError whose text names the member and the allowed range. A few good reads at the end show
 * what is still accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/assets.h"
#include "game/prefabs/tuning.h"

namespace game {
namespace {

using nlohmann::json;

// Every getter checks its number before narrowing it: a value beyond a float or an int, or outside
// the member's range, is a DataError naming the file and the member.
TEST(DataNode, NumbersAreFiniteAndInRangeBeforeTheyAreNarrowed) {
    // 1e39 is beyond the largest float, about 3.4e38. The wide integers are 2^32 + 4 and -2^32 +
    // 4: cut to 32 bits both become 4, which lies within 0 to 31, so a check made after narrowing
    // would let them through.
    const json doc = {{"big", 1e39},
                      {"inf", INFINITY},
                      {"nan", NAN},
                      {"wide", 4294967300ull},
                      {"negWide", -4294967292ll},
                      {"half", 0.5},
                      {"three", 3},
                      {"pair", {1, 1e39}},
                      {"colour", {0.5, 2, 0}},
                      {"pts", {{0, 0}, {1, NAN}}},
                      {"many", json::array({{0, 0}, {1, 0}, {0, 1}})}};
    const DataNode n(doc, "tuning/t.json", "root");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {"float overflow", [&] { n.number("big"); }, "tuning/t.json: member root.big must be a number from -1000000 to 1000000"},
        {"infinity", [&] { n.number("inf"); }, "member root.inf must be a number from"},
        {"NaN", [&] { n.number("nan"); }, "member root.nan must be a number from"},
        {"own range", [&] { n.number("half", {1, 2}); }, "member root.half must be a number from 1 to 2"},
        {"fallback keeps the range", [&] { n.number("half", 7.0f, {1, 2}); }, "member root.half must be a number from 1 to 2"},
        {"int truncated into range", [&] { n.integer("wide", {0, 31}); }, "member root.wide must be a whole number from 0 to 31"},
        {"negative int truncated", [&] { n.integer("negWide", {0, 31}); }, "member root.negWide must be a whole number from 0 to 31"},
        {"int beyond the default", [&] { n.integer("wide"); }, "member root.wide must be a whole number from -1000000 to 1000000"},
        {"int own range", [&] { n.integer("three", 1, {4, 64}); }, "member root.three must be a whole number from 4 to 64"},
        {"vector", [&] { n.vec2("pair"); }, "member root.pair must be [x, y] with numbers from -1000000 to 1000000"},
        {"colour", [&] { n.color("colour"); }, "member root.colour must be a colour [r, g, b(, a)] with numbers from 0 to 1"},
        {"points", [&] { n.points("pts"); }, "member root.pts must be [x, y] points with numbers from"},
        {"point count", [&] { n.points("many", kAnyDataNumber, 2); }, "member root.many must hold at most 2 points"},
    };
    // Messages are matched as substrings, so a row may give only the start of its text. Reaching
    // ADD_FAILURE means the getter accepted the value.
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Ranges include their ends: 3 is accepted from 0 to 3. A fallback of 7 is returned as it is
    // although the range ends at 1, but a present member is checked even when a fallback is given.
    EXPECT_EQ(n.integer("three", {0, 3}), 3);
    EXPECT_FLOAT_EQ(n.number("half", {0, 1}), 0.5f);
    EXPECT_FLOAT_EQ(n.number("absent", 7.0f, {0, 1}), 7.0f) << "a fallback is not checked against the range";
}

}  // namespace
}  // namespace game
