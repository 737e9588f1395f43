// One scripted headless run of the game binary per weapon: a flick of the first fighter's stick
// after the countdown, and the --dump shows the ability under way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One row of the test table: the weapon, the component to look for in the dump, and the field with
// its expected value. A new weapon needs one more row at the end of the file.
struct Case {
    int id;
    const char* behaviour;
    const char* field;  // a field that the ability changes
    double atLeast;     // its value in the dump is at least this (booleans: 1 true, 0 false)
    // Picks both how the field is read and how it is compared, see the loop in the test.
    bool boolean;
};

class WeaponAbilityDump : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The process id and weapon id keep cases that run at the same time in separate processes
        // out of each other's files.
        dir = fs::temp_directory_path() / ("flailfall-ability-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(GetParam().id));
        // A process id can come round again, so leftovers of an earlier run are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(WeaponAbilityDump, FlickShowsTheAbilityInTheDump) {
    const Case c = GetParam();
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The stick is held from step 240 and let go at 243; the run stops at
    // 248, shortly after the release.
    std::ofstream(dir / "in.json") << R"([
        {"step": 240, "stick": {"side": "left", "x": 0.8, "y": 0.3}},
        {"step": 243, "stick": {"side": "left", "release": true}}
    ])";
    const std::string id = std::to_string(c.id);
    // Both fighters get the same weapon id. The paths stand in single quotes because the command
    // goes through a shell.
    const std::string cmd = std::string(FLAILFALL_BINARY) + " --headless --data-dir '" + (dir / "data").string() +
                            "' --scene 'duel 1' --seed 5 --steps 248 --set Skirmish.GameManager.OnePlayer=false" +
                            " --set Skirmish.GameManager.map=6 --set Skirmish.GameManager.weaponB=" + id +
                            " --set Skirmish.GameManager.weaponR=" + id + " --input '" + (dir / "in.json").string() +
                            "' --dump '" + (dir / "d.json").string() + "' 2>/dev/null";
    // A failed run ends the test here, before the parser would throw on a missing dump.
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    std::ifstream in(dir / "d.json");
    const auto dump = nlohmann::json::parse(in);
    bool found = false;
    for (const auto& o : dump["objects"]) {
        const auto& comps = o["components"];
        // The contains check must come first: indexing a const JSON object with a missing key is
        // undefined. Components whose PlayerOneOrTwo is true are passed over.
        if (!comps.contains(c.behaviour) || comps[c.behaviour]["PlayerOneOrTwo"].get<bool>()) continue;
        const auto& v = comps[c.behaviour][c.field];
        // The library throws when a boolean is read as a double or a number as a bool, so the
        // row's flag has to match the field's type.
        const double value = c.boolean ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
        // Booleans must be equal, not just at least the value: the row for weapon 3 expects false
        // (0), and with >= a true would pass as well.
        if (c.boolean ? value == c.atLeast : value >= c.atLeast) found = true;
    }
    EXPECT_TRUE(found) << c.behaviour << "." << c.field;
}

// The last argument names each test after its behaviour. Test names must be unique and made of
// letters, digits or underscores, so a behaviour can have only one row here.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponAbilityDump,
    ::testing::Values(Case{3, "grappin", "isGrab", 0, true}, Case{12, "Knife", "timeSlach", 20, false},
                      Case{14, "katana", "FireCooldown", 140, false}, Case{16, "PortalGun", "TimePortal", 1, false},
                      Case{17, "Faux", "Cooldown", 360, false}, Case{18, "SCi", "Cooldown", 210, false},
                      Case{19, "Hache", "Cooldown", 260, false}, Case{20, "Lance", "AvantArriere", 1, true},
                      Case{24, "Lancier", "Cooldown", 190, false}, Case{25, "lightsab", "DoubleActive", 1, true},
                      Case{30, "Pinceau", "Cooldown", 215, false}, Case{10, "IceCream", "Cooldown", 140, false},
                      Case{11, "Boot", "yoyoPower", 25, false}, Case{13, "Guitarre", "Cooldown", 140, false},
                      Case{22, "Bouclier", "Cooldown", 190, false}, Case{27, "Pioche", "Cooldown", 140, false},
                      Case{5, "Baguette", "Cooldown", 90, false}, Case{23, "InfinityGauntlet", "Cooldown", 190, false},
                      Case{29, "IronHand", "Cooldown", 90, false}),
    [](const auto& info) { return std::string(info.param.behaviour); });

}  // namespace
