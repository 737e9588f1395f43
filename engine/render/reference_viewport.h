#pragma once
#include "engine/core/math.h"

namespace engine {

// How the 1280 x 720 reference picture meets a window of another shape.
enum class ViewportFit {
    Letterbox,  // the whole reference, uniformly scaled, centred; bars fill the rest
    Expand,     // the reference scaled the same way, but the game also draws into the bars
};

// Maps the 16:9 reference frame onto a window's pixels: one uniform scale (the smaller of the
// two axis ratios, so the whole reference stays visible) and the offsets that centre it.
// Reference and window points both use a top-left origin here; bottomLeftY turns the game
// area into the bottom-left convention of cameras and touches.
struct ReferenceViewport {
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    float scale = 1;                 // window pixels per reference pixel
    float offsetX = 0, offsetY = 0;  // where reference (0,0) lands in the window
    float areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;  // the part the game draws into
    int windowWidth = 0, windowHeight = 0;

    static ReferenceViewport fit(int windowWidth, int windowHeight, ViewportFit mode = ViewportFit::Letterbox,
                                 float referenceWidth = kReferenceWidth, float referenceHeight = kReferenceHeight);

    Vec2 toWindow(Vec2 reference) const { return {offsetX + reference.x * scale, offsetY + reference.y * scale}; }
    Vec2 toReference(Vec2 window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
    // The game area's bottom edge measured from the window's bottom (for bottom-left rectangles).
    float bottomLeftY() const { return windowHeight - (areaY + areaHeight); }
    bool letterboxed() const { return areaWidth < windowWidth - 0.5f || areaHeight < windowHeight - 0.5f; }
};

}  // namespace engine
