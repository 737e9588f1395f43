#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class Joint2D;
struct Collision2D;

// Names a component type for the dump and for --set ("Skirmish.GameManager", "PlayerDirection").
// The friendship lets Component::hooksOf see overrides that a type keeps protected or private.
#define ENGINE_COMPONENT(TypeName)                                      \
public:                                                                 \
    static constexpr const char* kTypeName = TypeName;                  \
    const char* typeName() const override { return kTypeName; }         \
                                                                        \
private:                                                                \
    friend class ::engine::Component;

// Base of everything attached to a GameObject. The engine calls the lifecycle hooks:
// awake (once, when first active) -> onEnable -> start (before the first frame or step) ->
// fixedUpdate (every physics step) -> update -> lateUpdate -> onDisable -> onDestroy.
class Component : public Object {
public:
    // The hooks a component type overrides, found at compile time by addComponent<T>, so the
    // scene and the physics world call only those (most components override two or three).
    enum Hook : std::uint32_t {
        kFixedUpdate = 1u << 0,
        kUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kCollisionEnter = 1u << 3,
        kCollisionStay = 1u << 4,
        kCollisionExit = 1u << 5,
        kTriggerEnter = 1u << 6,
        kTriggerStay = 1u << 7,
        kTriggerExit = 1u << 8,
        kJointBreak = 1u << 9,
        kApplicationPause = 1u << 10,
        kApplicationFocus = 1u << 11,
        kApplicationQuit = 1u << 12,
        kTransformChanged = 1u << 13,
        kAllHooks = (1u << 14) - 1,
    };
    template <class T>
    static constexpr std::uint32_t hooksOf();

    ~Component() override;

    virtual const char* typeName() const = 0;
    // Lists the fields for the dump, --set and the overlay.
    virtual void inspect(Inspector&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Scene& scene() const { return owner_->scene(); }
    const std::string& name() const { return owner_->name(); }
    bool compareTag(std::string_view tag) const { return owner_->compareTag(tag); }
    template <class T>
    T* getComponent() const { return owner_->getComponent<T>(); }
    template <class T>
    T* getComponent(Ref<T>& kept) const { return owner_->getComponent<T>(kept); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && awoken_; }

    // Timed sequences: stop when the object is deactivated or destroyed.
    CoroutineId startCoroutine(Coroutine coroutine);
    void stopCoroutine(CoroutineId id);
    void stopAllCoroutines();
    // Delayed and repeating calls in game time; cancelled when the component is destroyed.
    void invoke(std::function<void()> action, float delaySeconds);
    void invokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds);
    void cancelInvoke();
    bool isInvoking() const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    // Physics callbacks, for the collider's object and its body's object.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    virtual void onJointBreak2D(Joint2D&) {}

    // Engine notifications for layers that cache object state (colliders, renderers).
    virtual void onLayerChanged() {}
    virtual void onParentChanged() {}
    // The object's transform, or one above it, was written (the physics layer's silent pose
    // writes excepted). Called only for types that override it.
    virtual void onTransformChanged() {}

    bool started() const { return started_; }
    std::uint64_t serial() const { return serial_; }
    std::uint32_t hooks() const { return hooks_; }
    bool handles(Hook hook) const { return (hooks_ & hook) != 0; }
    // Counts components that handle contact stays as they are attached anywhere, so the physics
    // world knows when to look again at which touching pairs want stay events.
    static std::uint64_t stayHandlersAttached() { return stayHandlersAttached_; }

protected:
    Component() = default;

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    std::uint32_t hooks_ = kAllHooks;
    std::uint64_t serial_ = 0;
    // Where this component sits in each of the scene's hook lists (kNoSlot: in none): one per
    // frame hook, one for the application broadcasts together.
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    static constexpr int kHookLists = 4;
    std::array<std::uint32_t, kHookLists> hookSlots_{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    static inline std::uint64_t stayHandlersAttached_ = 0;
    friend class GameObject;
    friend class Scene;
    friend class HookList;
};

// A hook counts as overridden when &T::hook no longer names Component's own member: the
// pointer's class is then T or a base between T and Component that declares it.
template <class T>
constexpr std::uint32_t Component::hooksOf() {
    std::uint32_t mask = 0;
#define ENGINE_HOOK_BIT(member, bit) \
    if constexpr (!std::is_same_v<decltype(&T::member), decltype(&Component::member)>) mask |= bit;
    ENGINE_HOOK_BIT(fixedUpdate, kFixedUpdate)
    ENGINE_HOOK_BIT(update, kUpdate)
    ENGINE_HOOK_BIT(lateUpdate, kLateUpdate)
    ENGINE_HOOK_BIT(onCollisionEnter2D, kCollisionEnter)
    ENGINE_HOOK_BIT(onCollisionStay2D, kCollisionStay)
    ENGINE_HOOK_BIT(onCollisionExit2D, kCollisionExit)
    ENGINE_HOOK_BIT(onTriggerEnter2D, kTriggerEnter)
    ENGINE_HOOK_BIT(onTriggerStay2D, kTriggerStay)
    ENGINE_HOOK_BIT(onTriggerExit2D, kTriggerExit)
    ENGINE_HOOK_BIT(onJointBreak2D, kJointBreak)
    ENGINE_HOOK_BIT(onApplicationPause, kApplicationPause)
    ENGINE_HOOK_BIT(onApplicationFocus, kApplicationFocus)
    ENGINE_HOOK_BIT(onApplicationQuit, kApplicationQuit)
    ENGINE_HOOK_BIT(onTransformChanged, kTransformChanged)
#undef ENGINE_HOOK_BIT
    return mask;
}

}  // namespace engine
