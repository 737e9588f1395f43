#pragma once
#include <functional>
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
#define ENGINE_COMPONENT(TypeName)                                      \
public:                                                                 \
    static constexpr const char* kTypeName = TypeName;                  \
    const char* typeName() const override { return kTypeName; }         \
                                                                        \
private:

// Base of everything attached to a GameObject. The engine calls the lifecycle hooks:
// awake (once, when first active) -> onEnable -> start (before the first frame or step) ->
// fixedUpdate (every physics step) -> update -> lateUpdate -> onDisable -> onDestroy.
class Component : public Object {
public:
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

    bool started() const { return started_; }
    std::uint64_t serial() const { return serial_; }

protected:
    Component() = default;

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    std::uint64_t serial_ = 0;
    friend class GameObject;
    friend class Scene;
};

}  // namespace engine
