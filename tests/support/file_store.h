#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/settings_store.h"

namespace game_test {

// The game's settings store kept in a file of the running test's own, installed as the store while
// it lives and removed with it. A fixture declares it after its engine, so the store is opened once
// the engine is built and closed before the engine goes, as the game itself does.
class FileStore {
public:
    explicit FileStore(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir);
        store.open(engine::SettingsStore::fileIn(dir));
        previous_ = engine::SettingsStore::install(&store);
    }
    ~FileStore() {
        engine::SettingsStore::install(previous_);
        store.close();
        std::filesystem::remove_all(dir);
    }
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Closed and opened again: only what reached the file is left, as at a new start of the game.
    void reopen() {
        store.close();
        store.open(engine::SettingsStore::fileIn(dir));
    }
    // Closed, its file removed and opened empty, as on a new install.
    void wipe() {
        store.close();
        std::filesystem::remove_all(dir);
        store.open(engine::SettingsStore::fileIn(dir));
    }

    const std::filesystem::path dir;
    engine::SettingsStore store;

private:
    engine::SettingsStore* previous_ = nullptr;
};

}  // namespace game_test
