#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: plain text lines, no levels. Tests capture it; --log writes it to a file.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void write(std::string_view line);

    // Text from outside (member names, values, paths) made fit for a one-line message: control
    // characters are written as \n, \r, \t or \xNN.
    static std::string singleLine(std::string_view text);

    // Every line is kept in memory too, so tests and the dump can read what was said.
    static const std::vector<std::string>& lines();
    static void clear();
    static bool contains(std::string_view line);

    // Extra outputs (a file, stderr); returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

}  // namespace engine
