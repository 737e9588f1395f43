/*
 * Starts the application headless on a temporary settings folder, runs it a frame at a time and
 * turns its error strings into exceptions.
 */
#include "headless_game.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "engine/physics/physics_world.h"

HeadlessGame::DataDir::DataDir(const std::string& tag)
    : path(std::filesystem::temp_directory_path() / ("flailfall-" + tag + "-bench-" + std::to_string(::getpid()))) {
    // Process ids come round again, so anything an earlier run left under this name is cleared
    // first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

HeadlessGame::DataDir::~DataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

HeadlessGame::HeadlessGame(const std::string& tag, const std::string& what, app::CommandLine options, bool timeBox2d)
    : dataDir_(tag) {
    options.headless = true;
    options.dataDir = dataDir_.path.string();
    app_ = std::make_unique<app::Application>(std::move(options));
    std::string error;
    if (!app_->start(error)) throw std::runtime_error(what + " did not start: " + error);
    // Leaves physics_ null, which tells the destructor that there is no clock to detach.
    if (!timeBox2d) return;
    physics_ = engine::PhysicsWorld::current();
    if (!physics_) throw std::runtime_error(what + " runs without a physics world");
    physics_->setStepClock(&box2dSeconds_);
}

HeadlessGame::~HeadlessGame() {
    // The world was given the address of box2dSeconds_, so it is detached before the application
    // is torn down.
    if (physics_) physics_->setStepClock(nullptr);
    app_.reset();
}

void HeadlessGame::frame() {
    std::string error;
    app_->headlessFrame(error);
    if (!error.empty()) throw std::runtime_error(error);
}
