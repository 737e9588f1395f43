/*
 * Turns the argument list into a CommandLine, or into a one-line error. parseCommandLine() walks
 * the arguments once; an option that needs a value takes the next argument through a small helper
 * that moves the index on, and number parsing accepts a value only if the whole text fits. The
 * first bad option stops the walk. Repeating an option replaces its value, except that --set and
 * --screenshot add to their lists.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "platform/clock.h"

namespace app {
namespace {

// These two limits are also written out as digits in the error messages below, which must change
// with them.
constexpr double kMaxSeconds = 1e7;
constexpr int kMaxWindowSide = 16384;

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so requiring ptr == end refuses
    // "12x". Empty text, a leading space or plus sign, and a value too large for T are refused as
    // well.
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end;
}

// A finite number; "nan" and "inf" are refused, as a run counted in them would never end.
bool parseFinite(const std::string& text, double& out) {
    if (!parseNumber(text, out)) return false;
    return std::isfinite(out);
}

}  // namespace

std::string usageText() {
    return "usage: flailfall [--headless] [--scene NAME] [--seed N] [--steps N | --seconds S]\n"
           "                 [--input FILE.json] [--set Type.field=value]... [--dump FILE.json]\n"
           "                 [--dump-every N] [--screenshot STEP:FILE.png]... [--log FILE]\n"
           "                 [--data-dir DIR] [--server URL] [--config-url URL] [--window WxH]\n"
           "                 [--now YYYY-MM-DDTHH:MM:SS]\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    // Returns a copy of the result with the message filled in. A non-empty error marks the
    // failure; the options read so far stay in the copy.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument is taken whatever it looks like, so "--scene --headless" asks for a
        // scene named "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // File and folder options: an empty name would quietly mean "here" or the player's own folder.
        auto path = [&](std::string& out) { return value(out) && !out.empty(); };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--seed") {
            unsigned long long seed = 0;
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a whole number, got '" + v + "'");
            o.seed = seed;
        } else if (a == "--steps") {
            long steps = 0;
            if (!value(v) || !parseNumber(v, steps) || steps < 0)
                return fail("--steps needs a whole number of frames, got '" + v + "'");
            o.steps = steps;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseFinite(v, s) || s < 0 || s > kMaxSeconds)
                return fail("--seconds needs a number of seconds from 0 to 10000000, got '" + v + "'");
            o.seconds = s;
        } else if (a == "--input") {
            if (!path(o.inputFile)) return fail("--input needs a file");
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs Type.field=value");
            auto eq = v.find('=');
            // The first '=' ends the name, and the last dot before it splits type from field, so
            // types may contain dots and values may contain both signs. In
            // "Skirmish.GameManager.lives=3" the dot is at 20 and the '=' at 26, giving
            // "Skirmish.GameManager", "lives" and "3". An empty value is accepted.
            auto dot = v.rfind('.', eq);
            if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq)
                return fail("--set needs Type.field=value, got '" + v + "'");
            o.sets.push_back({v.substr(0, dot), v.substr(dot + 1, eq - dot - 1), v.substr(eq + 1)});
        } else if (a == "--dump") {
            if (!path(o.dumpFile)) return fail("--dump needs a file");
        } else if (a == "--dump-every") {
            if (!value(v) || !parseNumber(v, o.dumpEvery) || o.dumpEvery <= 0)
                return fail("--dump-every needs a positive whole number, got '" + v + "'");
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs STEP:FILE.png");
            // Splitting at the first colon leaves later colons to the file name. Step 0 is
            // allowed.
            auto colon = v.find(':');
            long step = 0;
            if (colon == std::string::npos || !parseNumber(v.substr(0, colon), step) || step < 0 ||
                colon + 1 >= v.size())
                return fail("--screenshot needs STEP:FILE.png, got '" + v + "'");
            o.screenshots.push_back({step, v.substr(colon + 1)});
        } else if (a == "--log") {
            if (!path(o.logFile)) return fail("--log needs a file");
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--server") {
            if (!value(o.serverUrl)) return fail("--server needs a URL");
        } else if (a == "--config-url") {
            if (!value(o.configUrl)) return fail("--config-url needs a URL");
        } else if (a == "--now") {
            // The assignment inside the condition is deliberate: a text that cannot be parsed
            // leaves the optional empty, which reads as false.
            if (!value(v) || !(o.now = platform::Clock::parseLocal(v)))
                return fail("--now needs a local date and time YYYY-MM-DDTHH:MM:SS, got '" + v + "'");
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs WxH");
            // "1280x720" splits at index 4 into 1280 and 720. "1280x720x2" fails, because "720x2"
            // is not a whole number.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 160 || h < 90 || w > kMaxWindowSide || h > kMaxWindowSide)
                return fail("--window needs WxH from 160x90 to 16384x16384, got '" + v + "'");
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.steps && o.seconds) return fail("--steps and --seconds exclude each other");
    return r;
}

}  // namespace app
