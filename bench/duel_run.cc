#include "duel_run.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"

namespace {

// Frames between two moves of the player's thumb, and the most frames a round change may take
// (the result card's tap, the scene load and the 3 s countdown need about 160).
constexpr long kStickHoldFrames = 12;
constexpr int kRoundChangeFrames = 2000;
// A tap that lands while the card still comes in is tried again this many frames later.
constexpr int kTapRetryFrames = 30;

app::InputEvent inputEvent(app::InputEvent::Kind kind) {
    app::InputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

DuelRun::DuelRun(int arena)
    : stick_(inputEvent(app::InputEvent::Kind::Stick)),
      lift_(inputEvent(app::InputEvent::Kind::StickRelease)),
      tapNext_(inputEvent(app::InputEvent::Kind::Tap)) {
    stick_.side = lift_.side = "right";  // the one player's stick
    tapNext_.tapName = "BtnNext";

    app::CommandLine options;
    options.headless = true;
    options.scene = "duel 1";
    options.seed = 7;
    options.dataDir = dataDir_.path.string();
    const std::string gm = "Skirmish.GameManager";
    options.sets = {{gm, "map", std::to_string(arena)},
                    {gm, "OnePlayer", "true"},
                    {gm, "AiLevel", "9"},
                    {gm, "weaponB", "1"},
                    {gm, "weaponR", "1"}};
    app_ = std::make_unique<app::Application>(std::move(options));
    std::string error;
    if (!app_->start(error)) throw std::runtime_error("the duel did not start: " + error);
    physics_ = engine::PhysicsWorld::current();
    if (!physics_) throw std::runtime_error("the duel runs without a physics world");
    physics_->setStepClock(&box2dSeconds_);
}

DuelRun::~DuelRun() {
    if (physics_) physics_->setStepClock(nullptr);
}

// A settings store of its own, so the run neither reads nor changes the player's.
DuelRun::DataDir::DataDir()
    : path(std::filesystem::temp_directory_path() / ("flailfall-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
}

DuelRun::DataDir::~DataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

engine::Scene& DuelRun::scene() { return app_->engine().scene(); }

double DuelRun::gameSeconds() { return engine::Time::state().fixedTime; }

bool DuelRun::fighting() const {
    const game::CanvasGamePlay* screen = game::CanvasGamePlay::instance.get();
    return screen && screen->shownWinner() == 0 && !(screen->panel321 && screen->panel321->activeSelf());
}

bool DuelRun::inRoundByGame() const {
    const game::CanvasGamePlay* screen = game::CanvasGamePlay::instance.get();
    const bool countdown = !screen || (screen->panel321 && screen->panel321->activeInHierarchy());
    return !countdown && !game::endgame::roundEnded(app_->engine().scene());
}

void DuelRun::moveStick() {
    if (frames_ % kStickHoldFrames != 0) return;
    // Sweeps round the ring in uneven steps, mostly at full deflection: swings, lunges, jumps.
    const double turn = static_cast<double>(frames_ / kStickHoldFrames) * 2.39996;  // the golden angle
    const float reach = frames_ / kStickHoldFrames % 5 == 4 ? 0.5f : 1.0f;
    stick_.x = reach * static_cast<float>(std::cos(turn));
    stick_.y = reach * static_cast<float>(std::sin(turn));
    app_->applyEvent(stick_);
}

void DuelRun::releaseStick() { app_->applyEvent(lift_); }

void DuelRun::frame() {
    moveStick();
    std::string error;
    app_->headlessFrame(error);
    ++frames_;
    if (!error.empty()) throw std::runtime_error(error);
}

bool DuelRun::toNextFight() {
    releaseStick();
    int lastTap = -kTapRetryFrames;
    for (int i = 0; i < kRoundChangeFrames; ++i) {
        const game::CanvasGamePlay* screen = game::CanvasGamePlay::instance.get();
        if (screen && screen->shownWinner() != 0 && i - lastTap >= kTapRetryFrames) {
            app_->applyEvent(tapNext_);
            lastTap = i;
        }
        std::string error;
        app_->headlessFrame(error);
        if (!error.empty()) return false;
        if (fighting()) {
            ++roundsStarted_;
            return true;
        }
    }
    return false;
}
