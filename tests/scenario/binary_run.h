#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace scenario {

// Runs the game binary headless in a fresh temporary folder that also holds its save data.
class BinaryRun : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string stderrText;
    };
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("flailfall-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Result run(const std::string& args) {
        const std::string err = path("stderr.txt");
        const std::string cmd = std::string(FLAILFALL_BINARY) + " --headless --data-dir '" + path("data") + "' " + args +
                                " 2>'" + err + "'";
        const int raw = std::system(cmd.c_str());
        return {WEXITSTATUS(raw), read(err)};
    }
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }
    static std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json readJson(const char* name) const { return nlohmann::json::parse(read(path(name))); }
    // The fields of the first component of that type in a dump.
    static nlohmann::json component(const nlohmann::json& dump, const std::string& type) {
        for (const auto& o : dump["objects"])
            if (o["components"].contains(type)) return o["components"][type];
        return {};
    }
    // The object at that path ("Root/child") in a dump, or null.
    static const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

}  // namespace scenario
