#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One timed event of an --input file.
struct InputEvent {
    enum class Kind { Touch, Key, Stick, StickRelease, Tap, Scroll };
    Kind kind = Kind::Touch;
    std::optional<long> step;     // frame number at which it applies
    std::optional<double> time;   // or game time in seconds
    // touch
    int fingerId = 0;
    std::string phase;  // began | moved | ended
    float x = 0, y = 0;
    // key
    std::string keyName;
    bool down = false;
    // stick
    std::string side;  // left | right
    // scroll: the wheel's notches (dx, dy) with the mouse at (x, y)
    float dx = 0, dy = 0;
    // tap
    std::string tapName;
    std::string tapTag;
};

struct InputScript {
    std::vector<InputEvent> events;  // in file order; applied when due
};

// Reads an --input file. On a malformed file returns nothing and sets error to a one-line
// message naming the file and the offending member.
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);
std::optional<InputScript> parseInputScript(const std::string& text, const std::string& fileName, std::string& error);

}  // namespace app
