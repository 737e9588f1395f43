#include "app/application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/core_demo_scene.h"
#include "app/field_setter.h"
#include "app/scene_dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"

namespace app {

struct Application::Systems {};

Application::Application(CommandLine options) : options_(std::move(options)) {}

Application::~Application() { shutdown(); }

namespace {

std::filesystem::path defaultDataDir() {
    char* pref = SDL_GetPrefPath("Flailfall", "Flailfall");
    if (!pref) return std::filesystem::current_path();
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
}

}  // namespace

bool Application::start(std::string& error) {
    if (!options_.logFile.empty()) {
        auto file = std::make_shared<std::ofstream>(options_.logFile, std::ios::trunc);
        if (!*file) {
            error = options_.logFile + ": cannot be written";
            return false;
        }
        logSink_ = engine::Log::addSink([file](std::string_view line) { *file << line << '\n' << std::flush; });
    }
    if (!options_.inputFile.empty()) {
        auto script = loadInputScript(options_.inputFile, error);
        if (!script) return false;
        script_ = std::move(*script);
        scriptApplied_.assign(script_.events.size(), false);
    }
    if (options_.seed) engine::Random::setSeed(*options_.seed);

    store_ = std::make_unique<engine::SettingsStore>();
    const auto dataDir = options_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options_.dataDir);
    store_->open(engine::SettingsStore::fileIn(dataDir));
    engine::SettingsStore::install(store_.get());

    engine_ = std::make_unique<engine::Engine>();
    engine::Engine::resetTime();
    systems_ = std::make_unique<Systems>();

    auto& scenes = engine_->scenes();
    scenes.registerScene("core demo", buildCoreDemoScene);

    installFieldAssignments();

    const std::string first = options_.scene.empty() ? scenes.sceneNames().front() : options_.scene;
    if (!scenes.hasScene(first)) {
        error = "unknown scene '" + first + "'";
        return false;
    }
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
            setApplied_[i] = true;
            std::string err;
            if (!setField(c, s.field, s.value, err)) engine::Log::write("--set: " + err);
        }
    };
}

void Application::applyDueInput(long frame) {
    const double now = engine::Time::time();
    for (std::size_t i = 0; i < script_.events.size(); ++i) {
        if (scriptApplied_[i]) continue;
        const auto& ev = script_.events[i];
        const bool due = ev.step ? *ev.step <= frame : *ev.time <= now + 1e-9;
        if (!due) continue;
        scriptApplied_[i] = true;
        engine::Log::write("input event " + std::to_string(i) + " at frame " + std::to_string(frame));
    }
}

bool Application::writeDump(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    if (options_.dumpEvery > 0) out << '[' << dumpFrames_ << "]\n";
    else
        out << dumpScene(engine_->scene(), engine_->scenes().activeSceneName(),
                         static_cast<long>(engine::Time::frameCount()), engine::Time::time())
                   .dump(1)
            << '\n';
    return static_cast<bool>(out);
}

void Application::afterFrame(long frame, std::string&) {
    if (options_.dumpEvery > 0 && !options_.dumpFile.empty() && frame % options_.dumpEvery == 0) {
        if (dumpFrameCount_++ > 0) dumpFrames_ += ",\n";
        dumpFrames_ += dumpScene(engine_->scene(), engine_->scenes().activeSceneName(), frame, engine::Time::time())
                           .dump();
    }
}

bool Application::finished(long frame) const {
    if (engine_->quitRequested()) return true;
    if (options_.steps) return frame >= *options_.steps;
    if (options_.seconds) return engine::Time::time() >= *options_.seconds - 1e-9;
    return false;
}

int Application::run() {
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "flailfall: %s\n", error.c_str());
        return 2;
    }
    if (!options_.headless) {
        std::fprintf(stderr, "flailfall: a window needs the renderer; run with --headless\n");
        return 2;
    }
    long frame = 0;
    while (!finished(frame)) {
        applyDueInput(frame + 1);
        engine_->headlessFrame();
        ++frame;
        afterFrame(frame, error);
    }
    if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile, error)) {
        std::fprintf(stderr, "flailfall: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

void Application::shutdown() {
    if (engine_) {
        engine_->scene().broadcastApplicationQuit();
        engine_.reset();
    }
    if (store_) {
        store_->save();
        engine::SettingsStore::install(nullptr);
        store_.reset();
    }
    if (logSink_) {
        engine::Log::removeSink(logSink_);
        logSink_ = 0;
    }
}

}  // namespace app
