#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

// The long-lived-controller pattern: the first instance registers itself and survives scene
// loads; any later duplicate destroys its own object. Returns true for the instance that stays.
template <class T>
bool keepFirstInstance(T& self, Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        self.scene().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.scene().dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
