#pragma once
#include <cstdint>
#include <string>

namespace tournament {

// One seeded round of the real fight scene, the computer at `level` on both sides, played
// headless through the application's own frame to its end or to the cap.
class TournamentRound {
public:
    enum class Outcome : int { FirstWins = 1, SecondWins = 2, Draw = 3, Fault = 4 };
    struct Result {
        Outcome outcome = Outcome::Fault;
        int steps = 0;  // fighting steps, from the release of the fighters
        int arena = -1;
        // Faults: a body at a non-finite position, a torso still for 20 s of fighting, an error.
        bool nan = false;
        bool stuck = false;
        char error[160] = {};
    };

    // A torso that has not moved this far for this many steps while the round runs is stuck.
    static constexpr float kStillDistance = 0.01f;
    static constexpr int kStuckSteps = 1000;  // 20 s of 0.02 s steps

    static Result play(int blueWeapon, int redWeapon, std::uint64_t seed, int level, int capSteps,
                       const std::string& dataDir);
};

}  // namespace tournament
