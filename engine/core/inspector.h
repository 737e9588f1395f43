#pragma once
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Component;

// One hook lists a component's fields for the dump, for --set and for the debug overlay.
// A component overrides Component::inspect and calls field() for each field in declaration order.
class Inspector {
public:
    virtual ~Inspector() = default;

    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;
    virtual void field(const char* name, Color& value) = 0;
    // A whole number the game uses as an index or a level: writers from outside (--set) refuse
    // values beyond min..max, everyone else sees a plain field.
    virtual void boundedField(const char* name, int& value, int min, int max) {
        (void)min;
        (void)max;
        field(name, value);
    }
    // References are shown by the path of the object they point at; they cannot be set by name.
    virtual void reference(const char* name, const Object* target) = 0;

    template <class T>
    void field(const char* name, Ref<T>& ref) {
        reference(name, ref.get());
    }
    template <class E>
        requires std::is_enum_v<E>
    void field(const char* name, E& value) {
        int v = static_cast<int>(value);
        field(name, v);
        value = static_cast<E>(v);
    }
    // Fields the component computes (properties) are listed with a copy; writes are ignored.
    template <class T>
    void readOnly(const char* name, T value) {
        field(name, value);
    }
};

}  // namespace engine
