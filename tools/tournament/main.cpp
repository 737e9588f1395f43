// Seeded computer-against-computer rounds for every pairing of the chosen weapons, both sides,
// several seeds each, on arenas drawn by the random rule; one process per round, several at once.
// Writes rounds.csv, matrix.csv, lengths.csv and matrix.png into the output folder and exits
// non-zero when any round crashed, hung, went non-finite or left a fighter stuck.
//
//   flailfall_tournament [--weapons 1,2,...] [--focus 5,12,...] [--seeds 3] [--first-seed 1]
//                        [--level 9] [--jobs 4] [--cap-seconds 120] [--out DIR]
//
// --focus plays only the pairings in which one of those weapons fights (quick re-checks while
// balancing a few weapons against the whole field).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/weapon_choose.h"
#include "tools/tournament/heat_map.h"
#include "tools/tournament/tournament_round.h"

namespace fs = std::filesystem;
using tournament::TournamentRound;

namespace {

// Values come from parse, which checks their ranges; an empty focus list means that no pairing is
// left out.
struct Options {
    std::vector<int> weapons;
    std::vector<int> focus;
    int seeds = 3;
    unsigned long long firstSeed = 1;
    int level = 9;
    int jobs = 4;
    double capSeconds = 120;
    // Real time on the clock, unlike capSeconds, which is game time and is turned into a number of
    // steps.
    double hangSeconds = 120;
    fs::path out = "tournament";
};

// One round to play. Its place in main's list stays fixed, so a running process can refer to it by
// index.
struct Job {
    int blue, red;
    unsigned long long seed;
    TournamentRound::Result result;
    bool done = false;
};

// A child process under way: `fd` is the read end of its pipe and `job` its index in the list of
// jobs.
struct Running {
    pid_t pid;
    int fd;
    std::size_t job;
    std::chrono::steady_clock::time_point started;
};

// Never returns, so callers can go on as if their value were good. Main also uses it when a pipe
// or process cannot be made.
[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "flailfall_tournament: %s\n", why.c_str());
    std::exit(2);
}

// Each item must be a whole weapon id: "3x", an empty item between two commas or an id out of
// range ends the program.
std::vector<int> parseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || v < 1 || v > game::weaponChoose::kWeaponCount)
            usage("--weapons takes weapon ids 1.." + std::to_string(game::weaponChoose::kWeaponCount));
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// Both limits are allowed values. Text left over after the digits is refused too, so "9a" does not
// pass as 9.
long number(const std::string& flag, const char* text, long lo, long hi) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < lo || v > hi) usage(flag + " takes a whole number " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

// Each option takes a value, so arguments are read in pairs and an option at the very end is an
// error.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage(a + " needs a value");
        const char* v = argv[++i];
        if (a == "--weapons") o.weapons = parseList(v);
        else if (a == "--focus") o.focus = parseList(v);
        else if (a == "--seeds") o.seeds = static_cast<int>(number(a, v, 1, 100));
        else if (a == "--first-seed") o.firstSeed = static_cast<unsigned long long>(number(a, v, 0, 1L << 40));
        else if (a == "--level") o.level = static_cast<int>(number(a, v, 1, 9));
        else if (a == "--jobs") o.jobs = static_cast<int>(number(a, v, 1, 64));
        else if (a == "--cap-seconds") o.capSeconds = static_cast<double>(number(a, v, 1, 3600));
        else if (a == "--out") o.out = v;
        else usage("unknown option " + a);
    }
    if (o.weapons.empty())
        for (int id = 1; id <= game::weaponChoose::kWeaponCount; ++id) o.weapons.push_back(id);
    return o;
}

// The id followed by a space comes first because the heat map cuts the label there for its column
// headings. An id without a row gets a question mark as its name.
std::string label(int id) {
    const auto* row = game::weaponChoose::row(id);
    return std::to_string(id) + " " + (row ? std::string(row->menuName) : "?");
}

const char* outcomeName(TournamentRound::Outcome o) {
    switch (o) {
        case TournamentRound::Outcome::FirstWins: return "blue";
        case TournamentRound::Outcome::SecondWins: return "red";
        case TournamentRound::Outcome::Draw: return "draw";
        default: return "fault";
    }
}

// The child's side: play, hand the result back through the pipe, leave without running any of
// the parent's exit handlers.
[[noreturn]] void child(const Job& job, const Options& o, int fd, const fs::path& dataDir) {
    // If play throws, the assignment below never happens: the result keeps its default values and
    // only the error text is filled in.
    TournamentRound::Result r;
    try {
        fs::create_directories(dataDir);
        // A step is 0.02 s of game time, so the default cap of 120 s becomes 6000 steps.
        const int cap = static_cast<int>(o.capSeconds / 0.02);
        r = TournamentRound::play(job.blue, job.red, job.seed, o.level, cap, dataDir.string());
    } catch (const std::exception& e) {
        std::snprintf(r.error, sizeof r.error, "exception: %s", e.what());
    }
    // The variant with an error code does not throw; a folder that cannot be removed must not cost
    // the round its result.
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    // The result crosses as raw bytes, which works because both sides are the same program after a
    // fork. It must stay a flat type: a pointer or a std::string in it would mean nothing to the
    // parent.
    const char* p = reinterpret_cast<const char*>(&r);
    std::size_t left = sizeof r;
    // One write may take only part of the bytes, so it goes on until all are out or the pipe
    // fails.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    // _exit does not flush the C streams, so whatever the round printed is written out here.
    std::fflush(nullptr);
    ::_exit(0);
}

// Called once the child has ended, with its wait status. Nobody reads while the child runs, so a
// result has to fit into the pipe's buffer; a larger one would block the child in its write until
// it is killed as hung.
void collect(Running& run, std::vector<Job>& jobs, int status) {
    Job& job = jobs[run.job];
    TournamentRound::Result r;
    std::size_t got = 0;
    char* p = reinterpret_cast<char*>(&r);
    while (got < sizeof r) {
        const ssize_t n = ::read(run.fd, p + got, sizeof r - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(run.fd);
    // A partial result is thrown away whole and the wait status supplies the reason. A round
    // killed for hanging shows up here as "crashed (signal 9)".
    if (got != sizeof r) {
        r = TournamentRound::Result{};
        if (WIFSIGNALED(status))
            std::snprintf(r.error, sizeof r.error, "crashed (signal %d)", WTERMSIG(status));
        else
            std::snprintf(r.error, sizeof r.error, "ended without a result (status %d)", WEXITSTATUS(status));
    }
    job.result = r;
    job.done = true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    std::vector<Job> jobs;
    // Without --focus each weapon counts as in focus.
    auto inFocus = [&](int id) {
        return o.focus.empty() || std::find(o.focus.begin(), o.focus.end(), id) != o.focus.end();
    };
    // Each ordered pair is played, so two different weapons meet with their sides swapped as well.
    // The seed depends on the ids and not on the position in the list, so a run with --focus
    // repeats the same rounds: first seed 1, blue 2, red 3 and k = 1 give 1 + 1000003 + 65 x 7919
    // = 1514739.
    for (int blue : o.weapons)
        for (int red : o.weapons)
            for (int k = 0; k < o.seeds && (inFocus(blue) || inFocus(red)); ++k)
                jobs.push_back({blue, red, o.firstSeed + static_cast<unsigned long long>(k) * 1000003ULL +
                                               static_cast<unsigned long long>(blue * 31 + red) * 7919ULL, {}});
    fs::create_directories(o.out);
    // Holds one data folder per round, named by its index, so rounds running side by side do not
    // share files.
    const fs::path scratch = fs::temp_directory_path() / ("flailfall-tournament-" + std::to_string(::getpid()));
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Running> running;
    std::size_t next = 0, finished = 0;
    // Each pass fills the free places with new rounds, then picks up at most one ended child. The
    // loop is over when every job has been collected, faults included.
    while (finished < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            int fds[2];
            if (::pipe(fds) != 0) usage("no pipe for a round");
            // Text still in the buffers would be copied into the child and printed a second time
            // by its own flush.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) usage("no process for a round");
            if (pid == 0) {
                ::close(fds[0]);
                // Does not return, so the code below runs only in the parent.
                child(jobs[next], o, fds[1], scratch / std::to_string(next));
            }
            ::close(fds[1]);
            // The parent has just closed its write end; otherwise collect would wait for ever on a
            // child that died without a full result.
            running.push_back({pid, fds[0], next, std::chrono::steady_clock::now()});
            ++next;
        }
        int status = 0;
        // Does not block, so hung rounds can be looked for while nothing has ended.
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid <= 0) {
            // A round that runs far past any cap has hung: it counts as a fault.
            const auto now = std::chrono::steady_clock::now();
            // Only sends the signal. The child stays in the list until a later waitpid reports it,
            // and is then collected like any crash.
            for (Running& r : running)
                if (std::chrono::duration<double>(now - r.started).count() > o.hangSeconds) ::kill(r.pid, SIGKILL);
            // A short pause keeps the waiting parent from using up a processor core.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (running[i].pid != pid) continue;
            collect(running[i], jobs, status);
            // Erasing shifts the later entries, so the loop must be left straight afterwards.
            running.erase(running.begin() + static_cast<long>(i));
            ++finished;
            if (finished % 100 == 0 || finished == jobs.size())
                std::fprintf(stderr, "%zu / %zu rounds, %.0f s\n", finished, jobs.size(),
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // Tallies by weapon pair, each weapon counted on whichever side it fought.
    const std::size_t n = o.weapons.size();
    // Leads from a weapon id to its row and column, which follow the order of the list.
    std::map<int, std::size_t> index;
    for (std::size_t i = 0; i < n; ++i) index[o.weapons[i]] = i;
    std::vector<std::vector<double>> won(n, std::vector<double>(n, 0)), rounds(n, std::vector<double>(n, 0)),
        length(n, std::vector<double>(n, 0));
    std::vector<double> fieldWon(n, 0), fieldRounds(n, 0);
    int faults = 0;
    std::ofstream roundsCsv(o.out / "rounds.csv");
    roundsCsv << "blue,red,seed,arena,outcome,seconds,fault\n";
    for (const Job& j : jobs) {
        const TournamentRound::Result& r = j.result;
        roundsCsv << j.blue << ',' << j.red << ',' << j.seed << ',' << r.arena << ',' << outcomeName(r.outcome) << ','
                  << r.steps * 0.02 << ",\"" << r.error << "\"\n";
        // Faults stay in rounds.csv and in the exit status but enter no tally, so a crash counts
        // for neither weapon.
        if (r.outcome == TournamentRound::Outcome::Fault) {
            ++faults;
            std::fprintf(stderr, "fault: blue %d red %d seed %llu: %s\n", j.blue, j.red, j.seed, r.error);
            continue;
        }
        const std::size_t b = index[j.blue], rd = index[j.red];
        // Blue's points: 1 for a win, 0.5 for a draw, 0 for a loss. Red gets the rest, so each
        // round hands out exactly one point.
        const double blueScore = r.outcome == TournamentRound::Outcome::FirstWins ? 1
                                 : r.outcome == TournamentRound::Outcome::Draw     ? 0.5
                                                                                   : 0;
        won[b][rd] += blueScore;
        won[rd][b] += 1 - blueScore;
        // Booked under both orders. A weapon against itself gets 2 rounds and 1 point in the same
        // cell, so its share is exactly 0.5.
        rounds[b][rd] += 1;
        rounds[rd][b] += 1;
        length[b][rd] += r.steps * 0.02;
        length[rd][b] += r.steps * 0.02;
        // Rounds of a weapon against itself are left out of the field share, as they would only
        // pull it towards one half.
        if (b != rd) {
            fieldWon[b] += blueScore;
            fieldWon[rd] += 1 - blueScore;
            fieldRounds[b] += 1;
            fieldRounds[rd] += 1;
        }
    }
    // Cells stay at -1 where no round counted; the picture paints them grey and the CSV files
    // leave them empty.
    std::vector<std::vector<double>> share(n, std::vector<double>(n, -1));
    std::vector<double> field(n, 0);
    std::vector<std::string> labels;
    std::ofstream matrix(o.out / "matrix.csv"), lengths(o.out / "lengths.csv");
    matrix << "weapon";
    lengths << "weapon";
    for (int id : o.weapons) {
        matrix << ',' << id;
        lengths << ',' << id;
    }
    matrix << ",field\n";
    lengths << '\n';
    for (std::size_t i = 0; i < n; ++i) {
        labels.push_back(label(o.weapons[i]));
        matrix << '"' << labels.back() << '"';
        lengths << '"' << labels.back() << '"';
        for (std::size_t k = 0; k < n; ++k) {
            // The two cells of a pairing add up to 1: 4 points from 6 rounds give 0.67 here and
            // 0.33 in the mirrored cell.
            if (rounds[i][k] > 0) share[i][k] = won[i][k] / rounds[i][k];
            matrix << ',';
            lengths << ',';
            if (rounds[i][k] > 0) {
                matrix << share[i][k];
                lengths << length[i][k] / rounds[i][k];
            }
        }
        // Also -1 when the weapon has no counted round against another one.
        field[i] = fieldRounds[i] > 0 ? fieldWon[i] / fieldRounds[i] : -1;
        matrix << ',' << field[i] << '\n';
        lengths << '\n';
    }
    std::string error;
    const std::string font = std::string(FLAILFALL_ASSET_DIR) + "/fonts/DejaVuSans.ttf";
    // A picture that cannot be written is only reported; the CSV files and the exit status do not
    // depend on it.
    if (!tournament::HeatMap::write((o.out / "matrix.png").string(), labels, share, field, font, error))
        std::fprintf(stderr, "flailfall_tournament: no picture: %s\n", error.c_str());
    // Start at opposite ends, so the first weapon with a valid share sets both limits.
    double lo = 1, hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::printf("%-22s %5.1f %%\n", labels[i].c_str(), field[i] * 100);
        if (field[i] >= 0) {
            lo = std::min(lo, field[i]);
            hi = std::max(hi, field[i]);
        }
    }
    std::printf("%zu rounds in %.0f s on %d jobs; field share %.1f %% .. %.1f %%; %d faults\n", jobs.size(), wall,
                o.jobs, lo * 100, hi * 100, faults);
    // Only faults decide the exit status, not how even the weapons are.
    return faults == 0 ? 0 : 1;
}
