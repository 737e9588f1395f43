#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A minimal reader of the game's comma-separated tables. No quoting is understood: a comma inside
// a value is written "|", and double quotes at either end of a field are dropped.
class CSVReader {
public:
    CSVReader() = delete;

    static constexpr std::string_view SPLIT_RE = ",";
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr char TRIM_CHAR = '"';
    static constexpr char COMMA_SUBSTITUTE = '|';

    // One record: column name -> value, for the columns the line has. `line` is its 1-based line
    // in the text, so that a table's reader can point at a bad record.
    struct Record {
        std::map<std::string, std::string, std::less<>> values;
        int line = 0;

        const std::string* find(std::string_view column) const;
    };

    // The header is the first line; every later line whose first field is not empty is a record.
    // A text of one line or none has no records.
    static std::vector<Record> Read(std::string_view text);
};

}  // namespace game
