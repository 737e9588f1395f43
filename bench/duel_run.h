#pragma once
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/input_script.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

// The real game as `flailfall --headless --scene "duel 1"` runs it (every system of the
// application's headless frame: input, event system, tweens, physics, audio), one player with the
// sword against the computer with the sword on one arena. The player's stick is moved through the
// input-script path the way a thumb sweeps it, and every finished round is followed by a tap on
// NEXT ROUND through the same path, so the run keeps fighting. The Box2D step inside the frames is
// timed by the physics world itself.
class DuelRun {
public:
    explicit DuelRun(int arena);
    ~DuelRun();
    DuelRun(const DuelRun&) = delete;
    DuelRun& operator=(const DuelRun&) = delete;

    // Released fighters and no winner yet: the state every timed frame starts from.
    bool fighting() const;
    // The game's own verdict, looked up the slow way (it searches the scene): out of the countdown
    // and the round not closed. Counted beside the timed frames to show they really were fights.
    bool inRoundByGame() const;

    // One headless frame of the application, the player's stick moved first.
    void frame();
    // From the countdown or a finished round to the next fight: NEXT ROUND tapped when a result is
    // shown, frames run until the new round's countdown has released the fighters. Returns false
    // when that does not happen within a generous number of frames.
    bool toNextFight();

    engine::Scene& scene();
    // Seconds spent inside b2World::Step since the start.
    double box2dSeconds() const { return box2dSeconds_; }
    // Game seconds simulated so far.
    static double gameSeconds();
    long roundsStarted() const { return roundsStarted_; }

private:
    void moveStick();
    void releaseStick();

    // The run's own settings store, removed with it (declared first: it outlives the application).
    struct DataDir {
        std::filesystem::path path;
        DataDir();
        ~DataDir();
    };
    DataDir dataDir_;
    std::unique_ptr<app::Application> app_;
    engine::PhysicsWorld* physics_ = nullptr;
    double box2dSeconds_ = 0;
    long frames_ = 0;
    long roundsStarted_ = 0;
    app::InputEvent stick_;
    app::InputEvent lift_;
    app::InputEvent tapNext_;
};
