/*
 * Turns comma-separated text into records keyed by the header's column names. Lines and fields are
 * views into the caller's text while Read() works; only names and values that enter a record are
 * copied, so the records can outlive the text.
 */
#include "game/battle/csv_reader.h"

#include <algorithm>

namespace game {
namespace {

// Lines end at "\r\n", "\n\r", "\n" or "\r", tried in that order.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Two different end characters in a row close one line, two equal ones close two: "\n\n"
        // leaves an empty line between them, "\r\n" does not.
        const bool pair = i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    // The rest is pushed even when empty, so a text ending in a line break has a last empty line,
    // which Read() skips.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string cleanValue(std::string_view field) {
    // All quotes at both ends go, so ""a|b"" becomes a,b, while quotes inside the value stay.
    const std::size_t first = field.find_first_not_of(CSVReader::TRIM_CHAR);
    if (first == std::string_view::npos) return {};
    const std::size_t last = field.find_last_not_of(CSVReader::TRIM_CHAR);
    std::string value(field.substr(first, last - first + 1));
    std::replace(value.begin(), value.end(), CSVReader::COMMA_SUBSTITUTE, ',');
    return value;
}

}  // namespace

// The pointer refers into this record and is valid only as long as the record is. Null means the
// line had no such column; an empty value is still found.
const std::string* CSVReader::Record::find(std::string_view column) const {
    const auto it = values.find(column);
    return it == values.end() ? nullptr : &it->second;
}

std::vector<CSVReader::Record> CSVReader::Read(std::string_view text) {
    std::vector<Record> records;
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.size() <= 1) return records;
    const std::vector<std::string_view> header = splitFields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = splitFields(lines[i]);
        if (fields.empty() || fields[0].empty()) continue;
        Record record;
        record.line = static_cast<int>(i) + 1;
        // Surplus fields are dropped, and columns the line does not reach are left out rather than
        // stored empty.
        const std::size_t n = std::min(header.size(), fields.size());
        // A repeated column name keeps the last value.
        for (std::size_t j = 0; j < n; ++j) record.values[std::string(header[j])] = cleanValue(fields[j]);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace game
