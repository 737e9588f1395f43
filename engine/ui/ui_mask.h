#pragma once
#include "engine/core/component.h"

namespace engine {

// Clips everything below this element to its rectangle, for drawing and for pointers (scroll
// views). Clipping is axis-aligned on the screen: a rotated mask clips to its bounding box.
class UiMask : public Component {
    ENGINE_COMPONENT("UiMask")
public:
    // The screen rectangle (pixels, origin bottom left) that clips below `object`, combining every
    // enabled mask above it; false when nothing clips there.
    static bool clipFor(const GameObject& object, Vec2& min, Vec2& max);
};

}  // namespace engine
