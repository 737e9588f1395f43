/*
 * Keeps an object's place in the hierarchy, its effective active state and its components
 * consistent, and tells the scene about each change. setActive and setParent both end in
 * updateActiveInHierarchy, which pushes a changed state down the subtree. Setters return early
 * when nothing changes, so no notification goes out for a repeated value.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), serial_(scene.nextSerial_++), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isLive(const Component* c) { return !c->isDestroyPending(); }

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The old name goes to the scene along with the renamed object, since name_ no longer holds
    // it.
    std::string old = std::move(name_);
    name_ = std::move(name);
    scene_->renameObject(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->retagObject(*this, old);
}

void GameObject::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_) c->onLayerChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend only on this flag and their own, so an unchanged result ends the descent.
    // Deactivating an object under an inactive parent changes activeSelf_ alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents run their hooks before their children, in both directions.
    if (now) scene_->activate(*this);
    else scene_->deactivate(*this);
    // Indexed because hooks may add children, and a growing vector would invalidate iterators.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(now);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and root() and path() would never
    // finish.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // The world pose depends on the parent chain, so it is read before the link changes.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    scene_->unlinkFromParent(*this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    else scene_->roots_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        if (parent) {
            Vec3 ps = parent->transform_.lossyScale();
            // Local scale is world scale over the parent's: 3 under a parent of 2 becomes 1.5. A
            // zero parent axis keeps the world value instead of dividing by zero.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            transform_.setLocalScale(worldScale);
        }
    }
    Scene::structureChanged();
    // Components hear of the new parent before its active state can enable or disable them.
    for (auto& c : components_) c->onParentChanged();
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// For "a/b" the first pass finds a and leaves "b", the second finds b. A missing part ends the
// walk with null, and an empty path also gives null because the walk never leaves this object.
GameObject* GameObject::findDescendant(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Starts at the parent, so an object is not its own descendant; setParent therefore tests for
// itself separately.
bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void GameObject::notifyTransformChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.handles(Component::kTransformChanged) && !c.isDestroyPending()) c.onTransformChanged();
    }
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::attach(std::unique_ptr<Component> c, std::uint32_t hooks) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.hooks_ = hooks;
    // Counted once per component, even when it handles both kinds of stay.
    if (hooks & (Component::kCollisionStay | Component::kTriggerStay)) ++Component::stayHandlersAttached_;
    ref.serial_ = scene_->nextSerial_++;
    if (hooks & Component::kTransformChanged) ++transformWatchers_;
    components_.push_back(std::move(c));
    // Comes last, so the scene receives a component that already has its owner, hook mask and
    // serial and is held in components_.
    scene_->registerComponent(ref);
}

}  // namespace engine
