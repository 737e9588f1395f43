#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scenes are builder functions registered by name and by build index. A load requested during a
// frame happens at its end: every object not kept across loads is destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager* current();
    static void setCurrent(SceneManager* manager);

    // Registration order gives the build index (the first registered scene is index 0).
    void registerScene(std::string name, Builder builder);
    bool hasScene(const std::string& name) const;
    int buildIndexOf(const std::string& name) const;  // -1 when unknown
    const std::vector<std::string>& sceneNames() const { return names_; }

    // Unknown names or indexes are logged and ignored.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    const std::string& activeSceneName() const { return active_; }
    int activeSceneBuildIndex() const { return buildIndexOf(active_); }

    // Performs a pending load now (the engine calls this at the end of the frame).
    bool applyPendingLoad(Scene& scene);
    // Loads at once, for start-up and tests.
    void loadImmediately(Scene& scene, const std::string& name);

    std::vector<std::function<void(const std::string&)>> sceneLoaded;

private:
    std::vector<std::string> names_;
    std::vector<Builder> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
