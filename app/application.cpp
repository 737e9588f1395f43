/*
 * Runs one session of the game, from parsed options to exit status. run() sets the stop signals,
 * start() builds the log, settings store, engine, systems and first scene in that order, and a
 * headless or windowed loop then steps the engine until finished() ends it. In both loops scripted
 * input goes in before the frame, and dumps and screenshots are taken after it. Failures travel as
 * an error string: a non-empty one ends the loop, and finishRun() turns it into one line on stderr
 * and a status. shutdown(), called by the destructor, takes down whatever start() managed to
 * build.
 */
#include "app/application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "app/core_demo_scene.h"
#include "app/demo_scene.h"
#include "app/field_setter.h"
#include "app/graphics.h"
#include "app/scene_dump.h"
#include "app/tap_target.h"
#include "engine/audio/audio.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/event_system.h"
#include "game/scenes/scene_registry.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"
#include "platform/clock.h"

namespace app {

// The engine layers that take part in the frame, in the order they run their hooks.
struct Application::Systems {
    // Members are destroyed in reverse order of declaration, so audio and graphics go before the
    // physics world, and input goes last.
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::TweenRunner> tweens;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<engine::Audio> audio;
    engine::PhysicsDebugDraw debugDraw;
};

Application::Application(CommandLine options) : options_(std::move(options)) {}

// This also runs after a start() that failed half way, which is why shutdown() tests the pieces
// before it takes them down.
Application::~Application() { shutdown(); }

namespace {

std::filesystem::path defaultDataDir() {
    // SDL allocates the returned string, so it is copied into the path and then released with
    // SDL_free. When SDL returns null, the working directory serves instead.
    char* pref = SDL_GetPrefPath("Flailfall", "Flailfall");
    if (!pref) return std::filesystem::current_path();
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
}

}  // namespace

bool Application::startSystems(std::string& error) {
    // SDL reads the driver hint when its video subsystem starts, so the hint is set before
    // anything is built here.
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto& sys = *systems_;
    sys.input = std::make_unique<engine::InputSystem>();
    engine_->addSystem(*sys.input);
    sys.events = std::make_unique<engine::EventSystem>();
    engine_->addSystem(*sys.events);
    sys.tweens = std::make_unique<engine::TweenRunner>();
    engine_->addSystem(*sys.tweens);
    // Physics is built on a reference to the engine and must not outlive it; shutdown() therefore
    // resets systems_ ahead of engine_.
    sys.physics = std::make_unique<engine::PhysicsWorld>(*engine_);
    try {
        sys.graphics = std::make_unique<Graphics>(GraphicsOptions{options_.windowWidth, options_.windowHeight, options_.headless});
    } catch (const std::exception& e) {
        error = std::string("cannot open a window (") + e.what() + "); use --headless without a display";
        return false;
    }
    if (!options_.headless) {
        // Without a display SDL falls back to drivers that show nothing; a window run must not pretend.
        const char* driver = SDL_GetCurrentVideoDriver();
        // SDL returns null when no video driver is running, and a std::string must not be built
        // from null. The empty name lets the test below refuse that case together with the
        // invisible drivers.
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
            error = "no display to open a window on; use --headless";
            return false;
        }
    }
    if (!options_.headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // pads are found as they connect
    // The callback reaches physics and debugDraw through systems_, so it may run only while
    // systems_ is set. It collects the shapes again on each call and then passes them to the sink.
    sys.graphics->setDebugDrawProvider([this](engine::DebugDrawSink& sink) {
        auto& dd = systems_->debugDraw;
        dd.collect(*systems_->physics);
        for (const auto& seg : dd.segments()) sink.line(seg.a, seg.b, seg.color);
        for (const auto& c : dd.circles()) {
            sink.circle(c.center, c.radius, c.color);
            // A circle with an axis also gets a spoke from its centre, which makes its rotation
            // visible; with a zero axis the spoke would have no length.
            if (c.axis.sqrLength() > 0) sink.line(c.center, c.center + c.axis, c.color);
        }
    });
    // Headless runs draw only the frames they save, so they run far faster than real time.
    if (!options_.headless) engine_->addSystem(sys.graphics->pixels());
    // Output size is in pixels and window size in window units. The two differ on high-density
    // displays: a 1280x720 window at scale 2 has 2560x1440 pixels. Input is therefore given both.
    const auto px = sys.graphics->outputSize();
    engine::Camera::setScreen(px.width, px.height, engine::RenderSystem::letterboxArea(px));
    const auto pt = sys.graphics->windowSize();
    sys.input->setWindowSize(pt.width, pt.height, px.width, px.height);
    return true;
}

// On failure this returns false with error set and leaves what was built so far to the destructor.
// An early return also waits for the sound worker, because a future from std::async blocks in its
// destructor until the task is done.
bool Application::start(std::string& error) {
    // Synthesising the sounds is the longest piece of start-up and needs nothing else: it runs
    // beside the rest and is waited for just before the scene, whose objects look clips up.
    auto clips = std::async(std::launch::async, [path = engine::ClipLibrary::defaultPath()] {
        // The path is the lambda's own copy, so the worker touches no member of this object. An
        // exception thrown here is kept in the future and comes out of clips.get(), inside the try
        // block that reports it.
        return engine::ClipLibrary::fromFile(path);
    });
    if (!options_.logFile.empty()) {
        auto file = std::make_shared<std::ofstream>(options_.logFile, std::ios::trunc);
        if (!*file) {
            error = options_.logFile + ": cannot be written";
            return false;
        }
        logFile_ = file;
        // The sink shares ownership of the stream with logFile_. Flushing after each line brings a
        // failed write, such as a full disk, into the stream state that finishRun() tests.
        logSink_ = engine::Log::addSink([file](std::string_view line) { *file << line << '\n' << std::flush; });
    }
    if (!options_.inputFile.empty()) {
        auto script = loadInputScript(options_.inputFile, error);
        if (!script) return false;
        script_ = std::move(*script);
        // One flag per event, at the same index as the event, so that each is applied once.
        scriptApplied_.assign(script_.events.size(), false);
    }
    if (options_.seed) engine::Random::setSeed(*options_.seed);

    store_ = std::make_unique<engine::SettingsStore>();
    const auto dataDir = options_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options_.dataDir);
    store_->open(engine::SettingsStore::fileIn(dataDir));
    // The store is registered by plain pointer while store_ keeps ownership, so shutdown()
    // installs null before it frees the store.
    engine::SettingsStore::install(store_.get());

    engine_ = std::make_unique<engine::Engine>();
    engine::Engine::resetTime();
    // The pinned clock counts from this run's real time zero.
    if (options_.now) platform::Clock::startAt(*options_.now);
    systems_ = std::make_unique<Systems>();
    if (!startSystems(error)) return false;
    try {
        game::validateGameData();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }

    auto& scenes = engine_->scenes();
    game::registerGameScenes(scenes);
    scenes.registerScene("core demo", buildCoreDemoScene);
    scenes.registerScene("engine demo", buildEngineDemoScene);

    // This has to come before the scene is loaded: the hook fires as components awake, and those
    // created by loadImmediately() would otherwise be missed.
    installFieldAssignments();

    const std::string first = options_.scene.empty() ? scenes.sceneNames().front() : options_.scene;
    if (!scenes.hasScene(first)) {
        error = "unknown scene '" + first + "'";
        return false;
    }
    try {
        auto device = engine::Audio::openDevice(options_.headless);
        // get() waits for the worker and rethrows its exception, so the handler below reports a
        // sound failure as well as an audio device failure.
        systems_->audio = std::make_unique<engine::Audio>(std::move(device), clips.get());
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    engine_->addSystem(*systems_->audio);
    scenes.loadImmediately(engine_->scene(), first);
    return true;
}

void Application::installFieldAssignments() {
    setApplied_.assign(options_.sets.size(), false);
    if (options_.sets.empty()) return;
    // Each --set goes to the first component of its type, right after that component's awake.
    engine_->scene().onComponentAwake = [this](engine::Component& c) {
        for (std::size_t i = 0; i < options_.sets.size(); ++i) {
            const auto& s = options_.sets[i];
            if (setApplied_[i] || s.type != c.typeName()) continue;
            // Marked before the value is tried, so a failed assignment is not repeated on the next
            // component of the type. The loop then goes on: with A.x=1 and A.y=2, the first A
            // receives both.
            setApplied_[i] = true;
            std::string err;
            if (!setField(c, s.field, s.value, err) && setError_.empty()) setError_ = "--set: " + err;
        }
    };
}

// The argument is the number of the frame about to run, counted from 1. The whole list is scanned,
// so events need not be sorted by time; those due together are applied in script order.
void Application::applyDueInput(long frame) {
    const double now = engine::Time::time();
    for (std::size_t i = 0; i < script_.events.size(); ++i) {
        if (scriptApplied_[i]) continue;
        const auto& ev = script_.events[i];
        // An event goes by its step if it has one and otherwise by its time, so one of the two
        // must be set. The margin absorbs rounding: a clock that summed ten steps of 0.1 to
        // 0.9999999999999999 still sets off an event due at second 1.
        const bool due = ev.step ? *ev.step <= frame : *ev.time <= now + 1e-9;
        if (!due) continue;
        scriptApplied_[i] = true;
        applyEvent(ev);
    }
    // A tap lifts its finger one frame after it landed.
    for (auto it = pendingLifts_.begin(); it != pendingLifts_.end();) {
        if (it->frame <= frame) {
            systems_->input->injectTouch(it->fingerId, engine::TouchPhase::Ended, it->position);
            it = pendingLifts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Application::applyEvent(const InputEvent& ev) {
    auto& input = *systems_->input;
    using Kind = InputEvent::Kind;
    switch (ev.kind) {
        case Kind::Touch: {
            const auto phase = ev.phase == "began"   ? engine::TouchPhase::Began
                               : ev.phase == "ended" ? engine::TouchPhase::Ended
                                                     : engine::TouchPhase::Moved;
            input.injectTouch(ev.fingerId, phase, {ev.x, ev.y});
            break;
        }
        case Kind::Key: input.injectKey(ev.keyName, ev.down); break;
        case Kind::Stick:
            input.injectStick(ev.side == "left" ? engine::StickSide::Left : engine::StickSide::Right, {ev.x, ev.y});
            break;
        case Kind::StickRelease:
            input.releaseStick(ev.side == "left" ? engine::StickSide::Left : engine::StickSide::Right);
            break;
        case Kind::Scroll: input.injectScroll({ev.dx, ev.dy}, {ev.x, ev.y}); break;
        case Kind::Tap: {
            auto target = findTapTarget(engine_->scene(), ev.tapName, ev.tapTag);
            if (!target) {
                engine::Log::write("tap: no active object " +
                                   (ev.tapName.empty() ? "tagged " + ev.tapTag : "named " + ev.tapName));
                break;
            }
            constexpr int kTapFinger = 9;  // clear of the fingers a script drives itself
            input.injectTouch(kTapFinger, engine::TouchPhase::Began, *target);
            // If frameCount() reads 4, the tap lands for frame 5 and its lift is due at frame 6.
            // The lift loop in the call for frame 5 leaves it alone, and the next call sends
            // Ended. A caller of applyEvent() needs headlessFrame() to run for the finger to lift.
            pendingLifts_.push_back({static_cast<long>(engine::Time::frameCount()) + 2, kTapFinger, *target});
            break;
        }
    }
}

bool Application::writeDump(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    auto failed = [&] {
        error = path + ": cannot be written";
        failureStatus_ = 1;
        return false;
    };
    if (!out) return failed();
    // With --dump-every, dumpFrames_ already holds the elements joined by commas, so brackets make
    // it a JSON array, or [] if no frame was collected. Otherwise one object describes the final
    // scene.
    if (options_.dumpEvery > 0) out << '[' << dumpFrames_ << "]\n";
    else
        out << dumpScene(engine_->scene(), engine_->scenes().activeSceneName(),
                         static_cast<long>(engine::Time::frameCount()), engine::Time::time())
                   .dump(1)
            << '\n';
    // The data reaches the file only when the stream is flushed and closed: check both.
    out.close();
    return out ? true : failed();
}

void Application::afterFrame(long frame, std::string& error) {
    if (!setError_.empty() && error.empty()) error = setError_;
    // Testing for a positive interval first keeps the remainder from dividing by zero. Frames
    // count from 1 here, so an interval of 10 collects frames 10, 20 and so on.
    if (options_.dumpEvery > 0 && !options_.dumpFile.empty() && frame % options_.dumpEvery == 0) {
        if (dumpFrameCount_++ > 0) dumpFrames_ += ",\n";
        dumpFrames_ += dumpScene(engine_->scene(), engine_->scenes().activeSceneName(), frame, engine::Time::time())
                           .dump();
    }
}

namespace {

// A signal handler may portably write just this kind of variable, so it stores the number and
// finished() reads it between frames.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int sig) { stopSignal = sig; }

}  // namespace

bool Application::finished(long frame) const {
    // A quit request or a signal wins over either limit. With --steps 0 the run ends before its
    // first frame, and with no limit it goes on until something asks it to stop.
    if (engine_->quitRequested() || stopSignal) return true;
    if (options_.steps) return frame >= *options_.steps;
    if (options_.seconds) return engine::Time::time() >= *options_.seconds - 1e-9;
    return false;
}

void Application::takeScreenshots(long frame, std::string& error) {
    // A windowed frame has already been drawn by the engine. A headless one is drawn on the first
    // matching request, and further shots of the same frame reuse that picture.
    bool drawn = !options_.headless;
    for (const auto& shot : options_.screenshots) {
        if (shot.step != frame) continue;
        engine::RenderSystem* render = nullptr;
        try {
            render = &systems_->graphics->pixels();
        } catch (const std::exception& e) {
            error = std::string("cannot make the renderer for a screenshot (") + e.what() + ")";
            return;
        }
        if (!drawn) {
            render->render();
            drawn = true;
        }
        // A failed write does not end the loop: the remaining shots are still tried, and the last
        // failure is the one reported.
        if (!render->saveScreenshot(shot.file)) {
            error = shot.file + ": the screenshot could not be written";
            failureStatus_ = 1;
        }
    }
}

void Application::pumpWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: engine_->requestQuit(); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const auto px = systems_->graphics->outputSize();
                    const auto pt = systems_->graphics->windowSize();
                    systems_->input->setWindowSize(pt.width, pt.height, px.width, px.height);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine_->scene().broadcastApplicationFocus(true);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    engine_->scene().broadcastApplicationFocus(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: engine_->scene().broadcastApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine_->scene().broadcastApplicationPause(false); break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding F1 down toggles the drawing once.
                if (ev.key.keysym.scancode == SDL_SCANCODE_F1 && !ev.key.repeat) systems_->graphics->pixels().toggleDebugDraw();
                break;
            default: break;
        }
        systems_->input->handleEvent(ev);
    }
}

int Application::finishRun(std::string& error) {
    // A --set can fail while the first scene loads. With --steps 0 afterFrame() does not run, so
    // the error is picked up here.
    if (error.empty() && !setError_.empty()) error = setError_;
    if (error.empty()) {
        // A --set whose type never appeared did nothing: the run was not the one asked for.
        for (std::size_t i = 0; i < options_.sets.size(); ++i)
            if (!setApplied_[i]) {
                error = "--set " + options_.sets[i].type + "." + options_.sets[i].field + ": no component of type " +
                        options_.sets[i].type + " was created during the run";
                break;
            }
    }
    if (error.empty() && !options_.dumpFile.empty()) writeDump(options_.dumpFile, error);
    if (error.empty() && logFile_ && !*logFile_) {
        error = options_.logFile + ": cannot be written";
        failureStatus_ = 1;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "flailfall: %s\n", engine::Log::singleLine(error).c_str());
        return failureStatus_;
    }
    return 0;
}

void Application::headlessFrame(std::string& error) {
    // Input uses the number of the coming frame. The counter rises after the frame, so dumps and
    // screenshots use the number of the one just completed.
    applyDueInput(frame_ + 1);
    engine_->headlessFrame();
    ++frame_;
    afterFrame(frame_, error);
    takeScreenshots(frame_, error);
}

int Application::runHeadless() {
    std::string error;
    // Step 0 is the scene as loaded, before a frame has run.
    takeScreenshots(0, error);
    while (!finished(frame_) && error.empty()) headlessFrame(error);
    return finishRun(error);
}

int Application::runWindowed() {
    std::string error;
    long frame = 0;
    // Timing starts after start-up, so loading time does not enter the first frame's delta. Each
    // delta covers the span since the previous reading, including event handling and screenshots.
    auto last = std::chrono::steady_clock::now();
    while (!finished(frame) && error.empty()) {
        pumpWindowEvents();
        applyDueInput(frame + 1);
        const auto now = std::chrono::steady_clock::now();
        engine_->frame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frame;
        afterFrame(frame, error);
        takeScreenshots(frame, error);
    }
    return finishRun(error);
}

int Application::run() {
    // Headless runs pump no window events, so the stop signals are caught here, before start-up;
    // the run then ends as a quit does (dump written, settings saved). SDL keeps handlers found set.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "flailfall: %s\n", engine::Log::singleLine(error).c_str());
        return 2;
    }
    return options_.headless ? runHeadless() : runWindowed();
}

const Graphics* Application::graphics() const { return systems_ ? systems_->graphics.get() : nullptr; }

// The order matters: quit handlers run while the scene, systems and store still exist, objects go
// before the systems, and the store is saved after both so that late changes are kept. The log
// sink goes last and can still take messages from the earlier steps.
void Application::shutdown() {
    if (engine_) {
        engine_->scene().broadcastApplicationQuit();
        engine_->scene().clearAll();
        systems_.reset();
        engine_.reset();
    }
    if (options_.now) platform::Clock::unpin();
    if (store_) {
        store_->save(std::chrono::seconds(1));  // at exit a held lock may be waited for
        engine::SettingsStore::install(nullptr);
        store_.reset();
    }
    if (logSink_) {
        engine::Log::removeSink(logSink_);
        logSink_ = 0;
    }
}

}  // namespace app
