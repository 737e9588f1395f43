/*
 * Plays one computer-against-computer duel and reports how it ended. The application is started
 * headless with its settings overridden, then stepped frame by frame in two phases: first until
 * the fighters are released, then as the counted fight. After each fight frame the checks run in a
 * fixed order: frame error, round end, standstill, and on some steps non-finite positions.
 * Failures at any stage leave through one helper that marks the result as a fault and stores the
 * reason.
 */
#include "tools/tournament/tournament_round.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"

namespace tournament {

namespace {

// The most frames the set-up and the 3-2-1 countdown may take before the fighters are free.
constexpr int kReleaseFrames = 600;

// Text longer than 159 characters is cut to fit the buffer with its terminator. Steps, arena and
// the flags keep what they held, so callers set stuck or nan themselves.
void fail(TournamentRound::Result& r, const std::string& text) {
    r.outcome = TournamentRound::Outcome::Fault;
    std::snprintf(r.error, sizeof r.error, "%s", text.c_str());
}

// A missing countdown panel counts as finished, but a missing screen, head or body means not
// released yet.
bool released(const engine::Scene& s) {
    const game::CanvasGamePlay* screen = game::CanvasGamePlay::instance.get();
    if (!screen || (screen->panel321 && screen->panel321->activeInHierarchy())) return false;
    const engine::GameObject* head = s.find("Tete");
    const auto* body = head ? head->getComponent<engine::Rigidbody2D>() : nullptr;
    return body && body->constraints() == 0;
}

// Watches one torso for standstill.
struct Watch {
    engine::Rigidbody2D* torso = nullptr;
    engine::Vec2 anchor{};
    int since = 0;
    // The anchor moves only once the torso is beyond the distance from it, so slow drift adds up
    // and still counts as movement. With the last move at step 200, step 1200 is still accepted
    // and step 1201 is the first reported as stuck.
    bool still(int step) {
        if (!torso) return false;
        const engine::Vec2 p = torso->position();
        if (engine::Vec2::distance(p, anchor) > TournamentRound::kStillDistance) {
            anchor = p;
            since = step;
        }
        return step - since > TournamentRound::kStuckSteps;
    }
};

engine::Rigidbody2D* bodyOf(engine::Scene& s, const char* name) {
    engine::GameObject* o = s.find(name);
    return o ? o->getComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

TournamentRound::Result TournamentRound::play(int blueWeapon, int redWeapon, std::uint64_t seed, int level,
                                              int capSteps, const std::string& dataDir) {
    Result r;
    app::CommandLine options;
    options.headless = true;
    options.scene = "duel 1";
    options.seed = seed;
    options.dataDir = dataDir;
    const std::string gm = "Skirmish.GameManager";
    // The first steering component made is the first fighter's: the computer drives it as well.
    options.sets = {{gm, "OnePlayer", "true"},
                    {gm, "AiLevel", std::to_string(level)},
                    {gm, "weaponB", std::to_string(blueWeapon)},
                    {gm, "weaponR", std::to_string(redWeapon)},
                    {"PlayerDirection", "AiMaster", "true"}};
    app::Application application(std::move(options));
    std::string error;
    if (!application.start(error)) {
        fail(r, "start: " + error);
        return r;
    }
    engine::Scene& scene = application.engine().scene();
    int frame = 0;
    for (; frame < kReleaseFrames && !released(scene); ++frame) {
        application.headlessFrame(error);
        if (!error.empty()) {
            fail(r, error);
            return r;
        }
    }
    // Release must be seen after at most 599 frames: the 600th ends the loop before the state is
    // tested again.
    if (frame == kReleaseFrames) {
        fail(r, "the fighters were never released");
        return r;
    }
    if (const auto* begin = scene.findObjectOfType<game::GameBegin>(true)) r.arena = begin->RandomMap;
    game::Skirmish::GameManager* manager = game::Skirmish::GameManager::instance.get();
    // The win counters are read before the fight because the winner is told by a change in them,
    // not by their value.
    const int firstBefore = manager ? manager->GaucheVictory : 0;
    const int secondBefore = manager ? manager->DroiteVictory : 0;
    Watch watches[2] = {{bodyOf(scene, "Corps"), {}, 0}, {bodyOf(scene, "Corps d"), {}, 0}};
    // Starting from the real position keeps the first check from measuring against the origin.
    for (Watch& w : watches)
        if (w.torso) w.anchor = w.torso->position();
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies;
    for (engine::Rigidbody2D* b : scene.findObjectsOfType<engine::Rigidbody2D>(true)) bodies.emplace_back(*b);
    // Draw stands if the cap runs out, or if the round ends with neither counter changed.
    r.outcome = Outcome::Draw;
    for (int step = 1; step <= capSteps; ++step) {
        application.headlessFrame(error);
        r.steps = step;
        if (!error.empty()) {
            fail(r, error);
            return r;
        }
        // Tested before standstill, so a round that ends on this step is not reported as stuck.
        if (game::endgame::roundEnded(scene)) {
            if (manager && manager->GaucheVictory != firstBefore) r.outcome = Outcome::FirstWins;
            else if (manager && manager->DroiteVictory != secondBefore) r.outcome = Outcome::SecondWins;
            return r;
        }
        for (Watch& w : watches)
            if (w.still(step)) {
                r.stuck = true;
                fail(r, std::string("stuck torso ") + w.torso->gameObject().path());
                return r;
            }
        // Positions are sampled on steps 10, 20 and so on; one that goes bad at step 11 is noticed
        // at step 20 if the round is still running.
        if (step % 10 != 0) continue;
        for (const auto& ref : bodies) {
            const engine::Rigidbody2D* b = ref.get();
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            const engine::Vec2 p = b->position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                r.nan = true;
                fail(r, "non-finite position of " + b->gameObject().path());
                return r;
            }
        }
    }
    return r;
}

}  // namespace tournament
