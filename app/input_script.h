#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One timed event of an --input file.
struct InputEvent {
    enum class Kind { Touch, Key, Stick, StickRelease, Tap };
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
