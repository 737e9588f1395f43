#include "engine/render/reference_viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

ReferenceViewport ReferenceViewport::fit(int windowWidth, int windowHeight, ViewportFit mode, float referenceWidth,
                                         float referenceHeight) {
    ReferenceViewport v;
    v.windowWidth = std::max(windowWidth, 0);
    v.windowHeight = std::max(windowHeight, 0);
    if (v.windowWidth == 0 || v.windowHeight == 0 || referenceWidth <= 0 || referenceHeight <= 0) {
        // A minimised window: keep a usable mapping, nothing is visible anyway.
        v.scale = 1;
        return v;
    }
    v.scale = std::min(v.windowWidth / referenceWidth, v.windowHeight / referenceHeight);
    // Whole pixels for the bars so the picture's edges do not blur.
    float w = std::round(referenceWidth * v.scale), h = std::round(referenceHeight * v.scale);
    v.offsetX = std::floor((v.windowWidth - w) * 0.5f);
    v.offsetY = std::floor((v.windowHeight - h) * 0.5f);
    if (mode == ViewportFit::Letterbox) {
        v.areaX = v.offsetX, v.areaY = v.offsetY, v.areaWidth = w, v.areaHeight = h;
    } else {
        v.areaX = 0, v.areaY = 0, v.areaWidth = static_cast<float>(v.windowWidth), v.areaHeight = static_cast<float>(v.windowHeight);
    }
    return v;
}

}  // namespace engine
