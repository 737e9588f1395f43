/*
 * Checks that bad JSON text and unreadable files both surface as DataError with a one-line message
 * naming the file and, for JSON, the member at fault. Parse cases go through a helper that turns
 * the exception into its text, while file cases catch it in place. The tables compare message
 * wording, so a change of wording in the loader has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/data_json.h"

namespace engine {
namespace {

// An empty result means the text parsed. Another exception type is not caught and so fails the
// test.
std::string errorOf(const std::string& text) {
    try {
        parseDataJson(text, "f.json");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(DataJson, EveryParseFaultIsOneDataErrorNamingFileAndMember) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Paths join object members with dots and put array positions in brackets. Control characters
    // in a key appear escaped, so a newline in a key cannot break the message in two.
    const Case cases[] = {
        {R"([{"step": 1e400}])", "f.json: member [0].step is a number beyond the range of a double"},
        {R"({"a": {"b": [1, 2, -1e400]}})", "f.json: member a.b[2] is a number beyond the range of a double"},
        {R"({"a": [{"x": 1}, {"y": 2e308}]})", "f.json: member a[1].y is a number beyond the range of a double"},
        {"1e999", "f.json: member (top level) is a number beyond the range of a double"},
        {R"({"a\nb": {"c\u0001": 1e400}})", R"(f.json: member a\nb.c\x01 is a number beyond the range of a double)"},
        {R"({"a": {"b": tru}})", "f.json: not valid JSON at member a.b ("},
        {R"([1, 2)", "f.json: not valid JSON at member [2] ("},
        {"", "f.json: not valid JSON at member (top level) ("},
        {std::string(65, '[') + std::string(65, ']'), "f.json: member [0][0][0]"},
        {std::string(1000000, '['), "nests deeper than 64 levels"},
        {std::string(200000, '{') , "f.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf(c.text);
        EXPECT_NE(e.find(c.message), std::string::npos) << c.text.substr(0, 40) << " -> " << e;
        EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    }
    // Together with the 65-level case above, this pins the limit on both sides.
    EXPECT_EQ(errorOf(std::string(64, '[') + std::string(64, ']')), "") << "64 levels are allowed";
    EXPECT_EQ(parseDataJson(R"({"a": [1.5, {"b": 1e300}]})", "f.json")["a"][1]["b"].get<double>(), 1e300);
}

TEST(DataJson, FilesAreReadUpToTheCapOnly) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "data_json_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read. It holds 2048 spaces and two brackets, 2050 bytes.
    std::ofstream(dir / "big.json") << std::string(2048, ' ') << "[]";
    EXPECT_EQ(readTextFile(dir / "big.json", 4096).size(), 2050u);
    struct Case {
        std::filesystem::path path;
        std::size_t cap;
        std::string message;
    };
    // /dev/zero never ends, so reading has to stop at the cap instead of waiting for the end of
    // the file.
    const Case cases[] = {
        {dir / "big.json", 1u << 10, (dir / "big.json").string() + ": is larger than 1024 bytes"},
        {"/dev/zero", 1u << 20, "/dev/zero: is larger than 1 MiB"},
        {dir, 1u << 20, dir.string() + ": is a folder, not a file"},
        {dir / "missing.json", 1u << 20, (dir / "missing.json").string() + ": cannot be read"},
    };
    for (const Case& c : cases) {
        try {
            readTextFile(c.path, c.cap);
            ADD_FAILURE() << c.path << " was read";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
