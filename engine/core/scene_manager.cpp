/*
 * Keeps scene builders in two parallel vectors, where a shared position is the build index, and
 * replaces the contents of a live Scene by running one of them. loadScene only records a name;
 * applyPendingLoad later hands it to loadImmediately, which clears the scene, runs the builder and
 * then calls the sceneLoaded hooks.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
SceneManager* gCurrentManager = nullptr;
}

SceneManager* SceneManager::current() { return gCurrentManager; }
void SceneManager::setCurrent(SceneManager* manager) { gCurrentManager = manager; }

void SceneManager::registerScene(std::string name, Builder builder) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        // A name registered again gets its new builder in the old position, so no build index
        // shifts.
        builders_[static_cast<std::size_t>(it - names_.begin())] = std::move(builder);
        return;
    }
    names_.push_back(std::move(name));
    builders_.push_back(std::move(builder));
}

bool SceneManager::hasScene(const std::string& name) const { return buildIndexOf(name) >= 0; }

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::write("unknown scene: " + name);
        return;
    }
    // A later request in the same frame overwrites this one.
    pending_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names_.size())) {
        Log::write("unknown scene index: " + std::to_string(buildIndex));
        return;
    }
    pending_ = names_[static_cast<std::size_t>(buildIndex)];
}

bool SceneManager::applyPendingLoad(Scene& scene) {
    if (!pending_) return false;
    std::string name = std::move(*pending_);
    // Emptied before the load runs, so a loadScene call from a builder or hook survives as the
    // next request.
    pending_.reset();
    loadImmediately(scene, name);
    return true;
}

void SceneManager::loadImmediately(Scene& scene, const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        Log::write("unknown scene: " + name);
        return;
    }
    scene.clearForLoad();
    // Set before the builder runs, so code it calls already reads the new name.
    active_ = name;
    {
        Scene::BuildScope scope(scene);
        builders_[static_cast<std::size_t>(index)](scene);
    }
    for (auto& hook : sceneLoaded) hook(name);
}

}  // namespace engine
