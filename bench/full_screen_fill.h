#pragma once
#include "engine/render/draw_list.h"

namespace engine {
class SdlRenderBackend;
}

// The yardstick for rendered frames: one frame that fills the whole output with one flat quad,
// built and submitted the way the engine draws a flat opaque rectangle, cleared first and with one
// pixel read back so llvmpipe's raster threads are waited for, as the frame benchmarks do.
// Rendered-frame figures are given in these "screens of fill", measured in the same process
// beside the frames, so that a busy machine moves both sides of the ratio together.
class FullScreenFill {
public:
    explicit FullScreenFill(engine::SdlRenderBackend& backend);

    // Draws one fill frame and returns its wall-clock seconds.
    double frame();
    // The median of `frames` fill frames.
    double medianSeconds(int frames);

private:
    engine::SdlRenderBackend& backend_;
    engine::DrawList list_;
};
