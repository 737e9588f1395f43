#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Anything a Ref can point at: game objects and components. Destruction cuts every Ref at once.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }
    // Marked for deferred destruction: the object still exists until the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

protected:
    void markDestroyPending() { destroyPending_ = true; }
    void cutReferences() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
    bool destroyPending_ = false;
    friend class Scene;
};

// A weak reference that reads as null once its target is destroyed.
// Every reference kept across frames is one of these, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
        else life_.reset();
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
