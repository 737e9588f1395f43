/*
 * Keeps the engine's log in one shared state: each written line joins a bounded in-memory history
 * and is then handed to the sinks in the order they were added.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

constexpr std::size_t kMaxKeptLines = 10000;

}  // namespace

void Log::write(std::string_view line) {
    auto& s = state();
    // At 10000 lines the oldest 5000 go in one erase, so the shifting is paid once per 5000
    // writes.
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.emplace_back(line);
    // A sink must not add or remove sinks during its call, as that would invalidate this loop.
    for (auto& [id, sink] : s.sinks) sink(line);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view line) {
    const auto& l = state().lines;
    return std::find(l.begin(), l.end(), line) != l.end();
}

int Log::addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

std::string Log::singleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because where char is signed, bytes from 0x80 up would compare as below 0x20;
        // this way they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
