/*
 * Converts table records to typed player statistics, giving up at the first column that is missing
 * or does not parse.
 */
#include "game/battle/data_player.h"

#include <charconv>

namespace game {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // The whole text must be consumed: "12" parses, while "12a", " 12" and an empty text fail.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::string DataPlayer::LoadDataPlayer(const std::vector<CSVReader::Record>& records, std::string_view source) {
    listdataPlayer.clear();
    std::vector<PlayerProperties> players;
    players.reserve(records.size());
    for (const CSVReader::Record& r : records) {
        PlayerProperties p;
        std::string problem;
        // Once a problem is set the later reads do nothing, so the message names the first bad
        // column in the order below.
        auto read = [&](const char* column, auto& out) {
            if (!problem.empty()) return;
            const std::string* text = r.find(column);
            if (!text || !parseNumber(*text, out)) problem = column;
        };
        read("Level", p.Level);
        read("Hp", p.Hp);
        read("Fall", p.Fall);
        read("Atk", p.Atk);
        read("Force", p.Force);
        read("Gold", p.Gold);
        read("Gem", p.Gem);
        if (!problem.empty())
            return std::string(source) + ":" + std::to_string(r.line) + ": " + problem + " is missing or not a number";
        players.push_back(p);
    }
    // A table without records is accepted and gives an empty list.
    listdataPlayer = std::move(players);
    return {};
}

}  // namespace game
