#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"

namespace engine {

// Builds an object tree in a scene and returns its root: a prefab is a builder, so "cloning"
// a template is calling it again.
using Prefab = std::function<GameObject&(Scene&)>;

// The live world: owns every object, keeps the look-up indexes, runs the lifecycle and the
// timed sequences, and defers destruction to the end of the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* current();  // the scene of the running engine
    static void setCurrent(Scene* scene);

    // --- objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab);
    GameObject& instantiate(const Prefab& prefab, Vec3 position, float rotation = 0, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroy(GameObject& object, float delaySeconds);
    // Moves the object to the root and keeps it across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // While a build scope is open, new components wait with awake/onEnable until it closes, so
    // builders can set fields first (the way a scene editor's values are in place at creation).
    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
        ~BuildScope() { scene_.closeBuildScope(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // --- look-ups (served by indexes)
    GameObject* find(std::string_view nameOrPath) const;  // active objects only
    std::vector<GameObject*> findAll(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;  // active only
    std::vector<GameObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        auto all = findObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOfTypes(probe<T>(), includeInactive)) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Every live component, in creation order.
    std::vector<Component*> allComponents() const;
    // Changes whenever, in any scene, an object changes parent or a component is added or marked
    // for destruction: layers that cache look-ups over the tree check it before trusting them.
    static std::uint64_t structureVersion();

    // --- frame phases, called by the engine loop
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void resumeCoroutines(bool afterFixedStep);
    void runInvokes();
    void processDestroys();
    void broadcastApplicationPause(bool paused);
    void broadcastApplicationFocus(bool focused);
    void broadcastApplicationQuit();
    // Destroys every object not kept across loads (immediately, with onDisable/onDestroy).
    void clearForLoad();
    // Destroys everything (shutdown and tests).
    void clearAll();

    // Called after each component's awake (the automation interface's --set hooks in here).
    std::function<void(Component&)> onComponentAwake;

    // --- used by GameObject and Component
    CoroutineId startCoroutine(Component& owner, Coroutine coroutine);
    void stopCoroutine(CoroutineId id);
    void stopCoroutinesOf(const Component& owner);
    void addInvoke(Component& owner, std::function<void()> action, float delay, float repeat);
    void cancelInvokes(const Component& owner);
    bool hasInvokes(const Component& owner) const;

private:
    struct TypeProbe {
        std::type_index exact;
        bool (*matches)(Component*);
    };
    template <class T>
    static TypeProbe probe() {
        return {typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }};
    }
    std::vector<Component*> componentsOfTypes(const TypeProbe& probe, bool includeInactive) const;

    friend class GameObject;
    friend class Component;
    static void structureChanged();
    void registerObject(GameObject& o);
    void renameObject(GameObject& o, const std::string& oldName);
    void retagObject(GameObject& o, const std::string& oldTag);
    void registerComponent(Component& c);
    void activate(GameObject& o);    // the object became active in the hierarchy
    void deactivate(GameObject& o);  // it became inactive
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void awakeComponent(Component& c);
    void closeBuildScope();
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void unlinkFromParent(GameObject& o);
    void markDestroy(GameObject& o);

    struct RunningCoroutine {
        Component* owner;
        CoroutineId id;
        Coroutine::Handle handle;
        bool dead = false;  // finished or stopped; its frame is freed by the next sweep
    };
    bool advanceCoroutine(Coroutine::Handle h, bool afterFixedStep);
    void sweepCoroutines();
    int coroutineDepth_ = 0;
    struct PendingInvoke {
        Component* owner;
        std::function<void()> action;
        double due;
        float repeat;  // < 0: once
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const GameObject*, std::size_t> objectSlot_;
    std::vector<GameObject*> roots_;
    // Looked up with string_views, so a look-up never builds a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    NameIndex byName_;
    NameIndex byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;

    // Enabled components by the hooks they override: only those are called. The application
    // broadcasts share a list (each call still goes only to the components with that hook).
    struct Listed {
        std::uint32_t hooks;
        HookList list;
    };
    static constexpr std::uint32_t kBroadcasts =
        Component::kApplicationPause | Component::kApplicationFocus | Component::kApplicationQuit;
    std::array<Listed, Component::kHookLists> hookLists_{{{Component::kFixedUpdate, HookList(0)},
                                                          {Component::kUpdate, HookList(1)},
                                                          {Component::kLateUpdate, HookList(2)},
                                                          {kBroadcasts, HookList(3)}}};
    HookList& fixedUpdates_ = hookLists_[0].list;
    HookList& updates_ = hookLists_[1].list;
    HookList& lateUpdates_ = hookLists_[2].list;
    HookList& broadcasts_ = hookLists_[3].list;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;

    std::vector<RunningCoroutine> coroutines_;
    CoroutineId nextCoroutineId_ = 1;
    std::vector<PendingInvoke> invokes_;

    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
