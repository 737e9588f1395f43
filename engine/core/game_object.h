#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

// A scene object: name, tag, layer, active flag, an ordered list of children and its components.
// The scene owns objects; an object owns its components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; colliders re-filter at once

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(std::string_view name) const;          // direct child by name
    GameObject* findDescendant(std::string_view path) const;     // "a/b/c" below this object
    GameObject& root();
    bool isDescendantOf(const GameObject& other) const;
    std::string path() const;  // names from the root joined by '/'

    Scene& scene() const { return *scene_; }
    std::uint64_t serial() const { return serial_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), T::template hooksOf<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(c.get())) return t;
        return nullptr;
    }
    // getComponent<T>() through a kept reference, for per-frame code: looked up again only once
    // the kept component is gone, on its way out or not on this object, so the answer is always
    // the one a fresh look-up would give (components are only ever added after the kept one).
    template <class T>
    T* getComponent(Ref<T>& kept) const {
        T* t = kept.get();
        if (t && !t->isDestroyPending() && &t->gameObject() == this) return t;
        t = getComponent<T>();
        kept.reset(t);
        return t;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(c.get())) out.push_back(t);
        return out;
    }
    // This object and everything below it, depth first in child order.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const { return persistent_; }

private:
    void notifyTransformChanged();
    static bool isLive(const Component* c);
    template <class T>
    static void collectInChildren(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(c.get())) out.push_back(t);
        for (auto* ch : o.children_) collectInChildren<T>(*ch, includeInactive, out);
    }
    void attach(std::unique_ptr<Component> c, std::uint32_t hooks);
    void updateActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    int transformWatchers_ = 0;  // components that override onTransformChanged
    std::uint64_t serial_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    friend class Scene;
    friend class Component;
    friend class Transform;
};

}  // namespace engine
