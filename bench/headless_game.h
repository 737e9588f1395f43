#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/input_script.h"

namespace engine {
class PhysicsWorld;
}

// The real game as `flailfall --headless` runs it, on a settings folder of its own (empty at the
// start, removed afterwards) so a run neither reads nor changes the player's. With `timeBox2d` the
// physics world times the Box2D step inside the frames.
class HeadlessGame {
public:
    // `tag` names the folder; `what` names the game's first screen in the errors thrown when it
    // does not start, or has no physics world to time.
    HeadlessGame(const std::string& tag, const std::string& what, app::CommandLine options, bool timeBox2d);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One headless frame; throws the frame's error.
    void frame();
    void apply(const app::InputEvent& event) { app_->applyEvent(event); }
    // Seconds spent inside b2World::Step since the start (0 unless timed).
    double box2dSeconds() const { return box2dSeconds_; }

private:
    // Declared first: it outlives the application.
    struct DataDir {
        std::filesystem::path path;
        explicit DataDir(const std::string& tag);
        ~DataDir();
    };
    DataDir dataDir_;
    std::unique_ptr<app::Application> app_;
    engine::PhysicsWorld* physics_ = nullptr;
    double box2dSeconds_ = 0;
};
