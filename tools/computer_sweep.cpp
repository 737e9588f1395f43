// Seeded sweep of the computer opponent over the arenas: every arena x seed x level is one round
// of the real fight scene (60 s cap) against an idle first fighter or a scripted attacker, run
// headless in up to four worker processes. Prints, per level, the rounds won, lost and unfinished,
// and with --rounds every round.
//
//   flailfall_computer_sweep [--levels 9,1] [--seeds 3] [--seed-base 501] [--attacker] [--jobs 4]
//                            [--arenas 0-31] [--rounds] [--shared]
//
// --shared plays each worker's rounds one after another in one engine (as the old test fixture
// did), to show whether a round depends on what ran before it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/fighter/computer_brain.h"
#include "tests/scenario/computer_round.h"

namespace {

// Filled by parse. With the defaults a sweep is 1 level x 31 arenas x 3 seeds = 93 rounds, shared
// among 4 workers.
struct Options {
    std::vector<int> levels{9};
    int seeds = 3;
    std::uint64_t seedBase = 501;
    bool attacker = false;
    int jobs = 4;
    std::vector<int> arenas;
    bool rounds = false;
    bool shared = false;
    // Above zero it replaces the sweep: main plays a single round in its own process, with the
    // first arena, the first level and the seed base.
    int trace = 0;  // with one arena, level and seed: the computer's state every this many steps
    bool jumps = false;  // every jump of the computer's own: from, meant to land, landed
};

// Reads numbers and inclusive ranges split by commas: "0-2,9" gives 0, 1, 2, 9. A range that runs
// downwards adds nothing. Text that is not a number makes stoi throw, which parse catches; "-1"
// ends up there too, because its dash is taken for a range with an empty start.
std::vector<int> parseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        if (dash == std::string::npos) {
            out.push_back(std::stoi(item));
        } else {
            for (int v = std::stoi(item.substr(0, dash)); v <= std::stoi(item.substr(dash + 1)); ++v) out.push_back(v);
        }
    }
    return out;
}

// Returns false for an unknown option, an unreadable number or a value out of range; main then
// prints the usage and exits with 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves the loop past it. At the end of the line it gives
        // an empty string, which stoi refuses by throwing.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (a == "--levels") o.levels = parseList(next());
            else if (a == "--seeds") o.seeds = std::stoi(next());
            else if (a == "--seed-base") o.seedBase = std::stoull(next());
            else if (a == "--attacker") o.attacker = true;
            else if (a == "--jobs") o.jobs = std::stoi(next());
            else if (a == "--arenas") o.arenas = parseList(next());
            else if (a == "--rounds") o.rounds = true;
            else if (a == "--shared") o.shared = true;
            else if (a == "--trace") o.trace = std::stoi(next());
            else if (a == "--jumps") o.jumps = true;
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Without a chosen list the sweep covers 0 to 31 except 21, so 31 arenas. An explicit --arenas
    // may still name 21.
    if (o.arenas.empty())
        for (int m = 0; m < 32; ++m)
            if (m != 21) o.arenas.push_back(m);  // 21 is the random draw
    for (int l : o.levels)
        if (l < 1 || l > 9) return false;
    for (int m : o.arenas)
        if (m < 0 || m > 31) return false;
    return o.jobs >= 1 && o.jobs <= 4 && o.seeds >= 1;
}

// A round to play and its place in main's full list. The index travels through the pipe with the
// result, so main can file it whichever worker played it.
struct Job {
    game::testing::RoundSetup setup;
    int index = 0;
};

// The computer's state every `every` steps of one round, on stdout.
void trace(const game::testing::RoundSetup& setup, int every) {
    // Runs in the calling process, so the hook can print straight to stdout.
    game::testing::ComputerRound one;
    one.onStep = [every](engine::Scene& s, int step) {
        const engine::GameObject* hand = s.find("bout2");
        const engine::GameObject* torso = s.find("Corps d");
        const engine::GameObject* other = s.find("Corps");
        // Steps on which one of the three objects cannot be found are left out of the trace.
        if (!hand || !torso || !other) return;
        const game::PlayerDirection* f = hand->getComponent<game::PlayerDirection>();
        const game::ComputerBrain* b = hand->getComponent<game::ComputerBrain>();
        // Prints every `every` steps and also whenever AbilityControl stands at kAbilitySteps - 1,
        // so that moment is not lost between two samples. `every` must not be zero; main calls
        // this only with a value above zero.
        if (!f || !b || (step % every != 0 && f->AbilityControl != game::PlayerDirection::kAbilitySteps - 1)) return;
        const engine::Vec2 t = torso->transform().position().xy(), h = hand->transform().position().xy(),
                           o = other->transform().position().xy();
        std::printf("%4d torso %6.2f %6.2f hand %6.2f %6.2f other %6.2f %6.2f dir %5.2f %5.2f dev %5.1f %5.1f ab %2d "
                    "col %3d air %3d | danger %d jump %3d fly %d stuck %3d ground %.2f\n",
                    step, t.x, t.y, h.x, h.y, o.x, o.y, f->direction.x, f->direction.y, f->Devx, f->Devy,
                    f->AbilityControl, f->ColTime, f->airSteps, b->danger, b->jumpSteps, b->flying, b->stuckSteps, b->groundY);
    };
    const game::testing::RoundResult r = one.play(setup);
    std::printf("winner %d after %d steps\n", r.winner, r.fightSteps);
}

// One worker: its share of the rounds, one result line per round on `fd`.
void work(const std::vector<Job>& jobs, bool shared, bool jumps, int fd) {
    std::unique_ptr<game::testing::ComputerRound> one;
    for (const Job& j : jobs) {
        if (!shared || !one) {
            // Destroys the old round before the new one is built. The assignment alone would build
            // the new one first, and two would exist for a moment.
            one.reset();
            one = std::make_unique<game::testing::ComputerRound>();
        }
        // The hook is set again for each round, so the map is the right one and `flew` and `from`
        // start afresh even when the engine is shared.
        if (jumps) {
            // The torso where each jump of its own fired and where it came down, against the aim.
            one->onStep = [fd, map = j.setup.map, flew = false, from = 0.0f](engine::Scene& s, int step) mutable {
                const engine::GameObject* hand = s.find("bout2");
                const engine::GameObject* torso = s.find("Corps d");
                const game::ComputerBrain* b = hand ? hand->getComponent<game::ComputerBrain>() : nullptr;
                if (!b || !torso) return;
                const float x = torso->transform().position().x;
                // Compares `flying` with the step before: the change to true keeps the take-off
                // point, the change back to false reports the landing.
                if (b->flying && !flew) from = x;
                if (!b->flying && flew) {
                    // The leading J tells main's reader these lines from round results. After it
                    // come map, step, take-off x, intended x, actual x and actual y.
                    char line[160];
                    const int n = std::snprintf(line, sizeof line, "J %d %d %.2f %.2f %.2f %.2f\n", map, step, from,
                                                b->landingX(), x, torso->transform().position().y);
                    // An incomplete write would garble the results, so the worker gives up with
                    // status 3 and main counts it as failed.
                    if (n > 0 && ::write(fd, line, static_cast<std::size_t>(n)) != n) std::_Exit(3);
                }
                // Must stay last, as the tests above need the value of the previous step.
                flew = b->flying;
            };
        }
        const game::testing::RoundResult r = one->play(j.setup);
        // Main reads these eight fields back by position, so their order and the reading loop
        // there have to change together.
        char line[256];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %d %.2f %d %.1f %.1f\n", j.index, r.winner,
                                    r.fightSteps, r.arena, r.closest, r.weaponHits, r.computerEnd.x, r.computerEnd.y);
        if (n > 0 && ::write(fd, line, static_cast<std::size_t>(n)) != n) std::_Exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: flailfall_computer_sweep [--levels 9,1] [--seeds 3] [--seed-base 501] [--attacker] "
                     "[--jobs 1-4] [--arenas 0-31] [--rounds] [--shared]\n");
        return 2;
    }
    // A trace needs no workers: one round is played here and the program ends.
    if (o.trace > 0) {
        game::testing::RoundSetup one;
        one.seed = o.seedBase;
        one.map = o.arenas.front();
        one.level = o.levels.front();
        one.attacker = o.attacker;
        trace(one, o.trace);
        return 0;
    }
    // Ordered by level, then arena, then seed. With levels 9,1 and the other defaults, the first
    // round of level 1 has index 93.
    std::vector<Job> all;
    for (int level : o.levels)
        for (int map : o.arenas)
            for (int s = 0; s < o.seeds; ++s) {
                Job j;
                // Each level and arena gets the same seeds, by default 501, 502 and 503, so levels
                // are compared under like conditions.
                j.setup.seed = o.seedBase + static_cast<std::uint64_t>(s);
                j.setup.map = map;
                j.setup.level = level;
                j.setup.attacker = o.attacker;
                // Taken before the push, so it equals the job's position in the list.
                j.index = static_cast<int>(all.size());
                all.push_back(j);
            }

    std::vector<int> reads;
    std::vector<pid_t> workers;
    for (int w = 0; w < o.jobs; ++w) {
        std::vector<Job> mine;
        // Deals the rounds out in turn: with 4 jobs, worker 1 gets 1, 5, 9 and so on. A slow level
        // or arena is thus spread over the workers.
        for (std::size_t i = static_cast<std::size_t>(w); i < all.size(); i += static_cast<std::size_t>(o.jobs))
            mine.push_back(all[i]);
        // Each worker has its own pipe, made before the fork so that both processes hold its ends.
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        const pid_t pid = ::fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            ::close(fds[0]);
            work(mine, o.shared, o.jumps, fds[1]);
            ::close(fds[1]);
            // Leaves at once, so the child does not go on into the parent's code or run its exit
            // handlers.
            std::_Exit(0);
        }
        ::close(fds[1]);
        reads.push_back(fds[0]);
        workers.push_back(pid);
    }

    struct Line {
        // A winner of -1 marks a round whose result never arrived. Otherwise 0 is unfinished, 1
        // the first fighter and 2 the computer.
        int winner = -1, steps = 0, arena = 0, hits = 0;
        float closest = 0, x = 0, y = 0;
    };
    std::vector<Line> lines(all.size());
    // Drains the pipes one after another. A later worker whose pipe is full simply waits for its
    // turn.
    for (int fd : reads) {
        std::string text;
        char buf[4096];
        // Reads until end of file, which comes once the worker has closed its end or died. That
        // works because the parent closed its own copy of the write end right after the fork,
        // before the next worker could inherit it.
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        // The jump lines must be taken out before the numbers are read, since the extraction below
        // would stop at the first J. They are printed first, then the text is put together again
        // without them.
        if (o.jumps) {
            std::stringstream lines(text);
            for (std::string l; std::getline(lines, l);)
                if (l.rfind("J ", 0) == 0) std::printf("jump map %s\n", l.c_str() + 2);
            std::string kept;
            std::stringstream again(text);
            for (std::string l; std::getline(again, l);)
                if (l.rfind("J ", 0) != 0) kept += l + "\n";
            text = kept;
        }
        std::stringstream in(text);
        int idx = 0;
        Line l;
        // Stops at the first text that does not fit the eight fields. Results land by index, so
        // the order of arrival does not matter.
        while (in >> idx >> l.winner >> l.steps >> l.arena >> l.closest >> l.hits >> l.x >> l.y)
            if (idx >= 0 && static_cast<std::size_t>(idx) < lines.size()) lines[static_cast<std::size_t>(idx)] = l;
    }
    // Waiting comes after the draining: a worker stuck on a full pipe would never end, and the two
    // processes would wait for each other.
    int failed = 0;
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }

    const char* against = o.attacker ? "an attacker" : "an idle player";
    for (int level : o.levels) {
        int won = 0, lost = 0, open = 0, missing = 0, total = 0, reachedOpen = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].setup.level != level) continue;
            const Line& l = lines[i];
            ++total;
            // A missing round counts towards the total, and so lowers the percentages, but it is
            // neither won, lost nor unfinished.
            if (l.winner < 0) {
                ++missing;
                continue;
            }
            won += l.winner == 2;
            lost += l.winner == 1;
            open += l.winner == 0;
            // Unfinished rounds in which the closest distance fell below 2; the summary calls them
            // within reach.
            reachedOpen += l.winner == 0 && l.closest < 2;
            if (o.rounds)
                std::printf("level %d map %2d arena %2d seed %llu: %-10s after %4d steps, closest %5.2f, sword hits "
                            "%4d, ended at (%.1f, %.1f)\n",
                            level, all[i].setup.map, l.arena, static_cast<unsigned long long>(all[i].setup.seed),
                            l.winner == 2 ? "won" : l.winner == 1 ? "lost" : "unfinished", l.steps, l.closest, l.hits, l.x, l.y);
        }
        // The total is never zero here, as parse ensures at least one arena and one seed. For
        // example, 60 won of 93 is shown as 65 %.
        std::printf("level %d against %s: %d rounds, %d won (%.0f %%), %d lost (%.0f %%), %d unfinished (%d of them "
                    "within reach)%s\n",
                    level, against, total, won, 100.0 * won / total, lost, 100.0 * lost / total, open, reachedOpen,
                    missing ? " (some rounds missing)" : "");
    }
    // Only a worker that failed makes the exit status 1; rounds the computer lost do not.
    return failed ? 1 : 0;
}
