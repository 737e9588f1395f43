// A survival run as `flailfall --headless --scene survival` runs it: the player walks right swinging
// the sword while chasers come in, bite and are struck down. When the run ends the bar is filled
// again (the revive's outcome) so that every timed frame is a frame of play. The Box2D step inside
// the frames is timed by the physics world; allocations are counted in the same frames.
#include <benchmark/benchmark.h>

#include <exception>

#include "headless_game.h"
#include "play_frames.h"
#include "engine/core/scene.h"
#include "game/fighter/barre.h"
#include "game/survival/survival_run.h"

namespace {

class SurvivalPlay {
public:
    SurvivalPlay() : game_("survival", "the survival scene", options(), true) {
        stick_.kind = app::InputEvent::Kind::Stick;
        stick_.side = "right";
    }

    // The same walk as the scripted run: right, swinging up and down, a step back now and then.
    void steer() {
        if (frames_ % 20 == 0) {
            const long beat = frames_ / 20;
            stick_.y = beat % 3 == 0 ? 0.9f : beat % 3 == 1 ? -0.5f : 0.1f;
            stick_.x = beat % 4 == 3 ? -0.6f : 1.0f;
            game_.apply(stick_);
        }
    }
    void frame() {
        steer();
        game_.frame();
        ++frames_;
    }
    // An ended run carries on as a revive leaves it.
    bool keepGoing() {
        engine::Scene* s = engine::Scene::current();
        game::barre* bar = s ? game::SurvivalRun::bar(*s, game::SurvivalRun::kFirstBar) : nullptr;
        if (!bar || !bar->STOP) return false;
        bar->RewardDisplay = true;
        ++revives_;
        return true;
    }
    const HeadlessGame& game() const { return game_; }
    long revives() const { return revives_; }

private:
    static app::CommandLine options() {
        app::CommandLine options;
        options.scene = "survival";
        options.seed = 3;
        options.sets = {{"Skirmish.GameManager", "weaponB", "1"}};
        return options;
    }
    HeadlessGame game_;
    long frames_ = 0;
    long revives_ = 0;
    app::InputEvent stick_;
};

void BM_SurvivalRun(benchmark::State& state) {
    try {
        SurvivalPlay play;
        // The course is built and the first chasers are in before timing starts.
        for (int i = 0; i < 200; ++i) play.frame();
        PlayFrames tally;
        for (auto _ : state) {
            const bool revived = play.keepGoing();
            const std::size_t made = tally.time(state, play.game(), [&] { play.frame(); });
            // A revive's frame switches the end screen off: an event, not a frame of play.
            if (!revived) tally.count(made);
        }
        tally.report(state);
        state.counters["revives"] = static_cast<double>(play.revives());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

BENCHMARK(BM_SurvivalRun)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
