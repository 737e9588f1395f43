// The opponent names table: the CSV reader's rules, the two tables built on it, and the shipped
// names.csv the ladder draws from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "game/battle/csv_reader.h"
#include "game/battle/data_names.h"
#include "game/battle/data_player.h"
#include "game/battle/load_data_helper.h"

namespace game {
namespace {

// Sends the text through the reader and the table together, so a case below covers both. EXPECT is
// used because a gtest ASSERT needs a void function; when the table refuses the text, the caller
// still gets a list to compare.
std::vector<std::string> namesOf(const std::string& text) {
    DataNames table;
    EXPECT_EQ(table.LoadDataNames(CSVReader::Read(text)), "") << text;
    std::vector<std::string> out;
    for (const NamesProperties& n : table.listdataNames) out.push_back(n.Name);
    return out;
}

TEST(CSVReader, FollowsTheTableRules) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    // The cases compare names alone. A blank line that is skipped and a two-character break that
    // is read as one give the same list, so the \n\r before Bo passes either way.
    const std::vector<Case> cases = {
        {"a trailing line break adds no record", "Name\nAna\nBo\n", {"Ana", "Bo"}},
        {"every line break style", "Name\r\nAna\n\rBo\nCy\rDi", {"Ana", "Bo", "Cy", "Di"}},
        {"\"|\" stands for a comma", "Name\nLee|Jr\n|Bo|\n", {"Lee,Jr", ",Bo,"}},
        {"quotes at the ends go, any number of them", "Name\n\"Kim\"\n\"\"\"Zed\"\"\nJo\"e\n", {"Kim", "Zed", "Jo\"e"}},
        {"a field of quotes only is empty", "Id,Name\n1,\"\"\n", {""}},
        {"a short header drops the extra fields", "Id,Name\n1,Ana,extra,more\n", {"Ana"}},
        {"an empty first field skips the line", "Id,Name\n,Skipped\n\n2,Bo\n", {"Bo"}},
        {"a repeated column keeps the last value", "Name,Name\nFirst,Last\n", {"Last"}},
        {"the old first table", "Id,Name,Country\r\n1,\"Kim\",KR\n,Skipped,XX\n2,Lee|Jr,US,extra\n4,Zoe\n",
         {"Kim", "Lee,Jr", "Zoe"}},
    };
    for (const Case& c : cases) EXPECT_EQ(namesOf(c.text), c.names) << c.what;
}

TEST(CSVReader, NoRecordsBelowTwoLinesAndRecordsKnowTheirLine) {
    EXPECT_TRUE(CSVReader::Read("").empty());
    EXPECT_TRUE(CSVReader::Read("Name").empty());
    const auto records = CSVReader::Read("Id,Name\n1,Ana\n,skipped\n3\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].line, 2);
    EXPECT_EQ(records[1].line, 4);
    EXPECT_EQ(records[1].find("Name"), nullptr) << "a short record has no value for the missing column";
    EXPECT_EQ(*records[1].find("Id"), "3");
}

TEST(DataNames, ATableWithoutNamesIsRefusedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Id,Title\n1,x\n", "names.csv:2: record has no Name"},
        {"Id,Name\n1,Ana\n2,Bo\n3\n", "names.csv:4: record has no Name"},
        {"Name\n", "names.csv:1: no names"},
        {"Name\n,\n", "names.csv:1: no names"},
    };
    for (const Case& c : cases) {
        DataNames table;
        // The entry put in beforehand shows that a refusal also drops what was in the list before
        // the load, besides the records read ahead of the bad one.
        table.listdataNames = {{"stale"}};
        EXPECT_EQ(table.LoadDataNames(CSVReader::Read(c.text)), c.message) << c.text;
        EXPECT_TRUE(table.listdataNames.empty()) << "a refused table leaves no half list: " << c.text;
    }
}

TEST(DataPlayer, ReadsNumbersWithoutTheLocaleAndNamesABadCell) {
    DataPlayer table;
    EXPECT_EQ(table.LoadDataPlayer(CSVReader::Read("Level,Hp,Fall,Atk,Force,Gold,Gem\n3,120.5,0.25,7,1e3,-2,0\n")), "");
    ASSERT_EQ(table.listdataPlayer.size(), 1u);
    const PlayerProperties& p = table.listdataPlayer[0];
    EXPECT_EQ(p.Level, 3);
    EXPECT_FLOAT_EQ(p.Hp, 120.5f);
    EXPECT_FLOAT_EQ(p.Fall, 0.25f);
    EXPECT_FLOAT_EQ(p.Force, 1000.0f);
    EXPECT_FLOAT_EQ(p.Gold, -2.0f);

    EXPECT_EQ(table.LoadDataPlayer(CSVReader::Read("Level,Hp,Fall,Atk,Force,Gold,Gem\n1,1,1,1,1,1,1\n2,1,1,1,1,1\n")),
              "players.csv:3: Gem is missing or not a number");
    EXPECT_TRUE(table.listdataPlayer.empty());
    // The reader turns 1|5 into 1,5 within one field, so the cell reaches the number check whole
    // and fails there instead of shifting the columns.
    EXPECT_EQ(table.LoadDataPlayer(CSVReader::Read("Level,Hp,Fall,Atk,Force,Gold,Gem\n1,1|5,1,1,1,1,1\n")),
              "players.csv:2: Hp is missing or not a number")
        << "a decimal comma is not a number";
}

TEST(LoadDataHelper, TheShippedTableHasAFewHundredDistinctNames) {
    LoadDataHelper helper;
    ASSERT_TRUE(helper.LoadDataName());
    const auto& names = helper.dataNames.listdataNames;
    EXPECT_GE(names.size(), 200u);
    std::vector<std::string> sorted;
    for (const NamesProperties& n : names) {
        EXPECT_FALSE(n.Name.empty());
        EXPECT_LE(n.Name.size(), 20u) << n.Name << " is too long for the versus screen";
        sorted.push_back(n.Name);
    }
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name appears twice";
}

TEST(LoadDataHelper, ABrokenTableIsOneLogLineAndNoNames) {
    // The process id keeps test runs that share the temporary folder from writing to each other's
    // files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("flailfall-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Relative asset paths resolve under the asset folder; an absolute one is taken as it stands.
    LoadDataHelper helper;
    helper.dataNamesText = (dir / "broken.csv").string();
    engine::Log::clear();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadDataName reads it.
    std::ofstream(dir / "broken.csv") << "Id,Name\n1,Ana\n2\n";
    EXPECT_FALSE(helper.LoadDataName());
    EXPECT_TRUE(helper.dataNames.listdataNames.empty());
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0], (dir / "broken.csv").string() + ":3: record has no Name");

    // The log is not cleared between the two loads, so a file that does not exist must add exactly
    // one line to the one already there.
    helper.dataNamesText = (dir / "missing.csv").string();
    EXPECT_FALSE(helper.LoadDataName());
    EXPECT_EQ(engine::Log::lines().size(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
