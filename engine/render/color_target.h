#pragma once
#include "engine/core/math.h"

namespace engine {

// Anything whose colour an animation clip can drive (renderers here, interface images and texts).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(Color c) = 0;
};

}  // namespace engine
