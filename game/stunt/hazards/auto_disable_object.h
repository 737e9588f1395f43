#pragma once
#include "engine/core/component.h"

namespace game {

// Carries the animation event that ends an effect: it switches the object's parent off.
class AutoDisableObject : public engine::Component {
    ENGINE_COMPONENT("AutoDisableObject")
public:
    void disableParent();
};

}  // namespace game
