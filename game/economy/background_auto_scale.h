#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace game {

// Stretches a backdrop sprite over the main camera's view (width unless `noneX`, height unless
// `noneY`), shortly after the first frame so the window has its final size.
class BackgroundAutoScale : public engine::Component {
    ENGINE_COMPONENT("BackgroundAutoScale")
public:
    bool noneX = false;
    bool noneY = false;
    engine::Vec3 xWidth{};
    engine::Vec3 yHeight{};

    // The scales that make a sprite of half-size (a, b) span a view of half-height h on a W x H
    // pixel screen.
    static float widthScale(float h, float screenW, float screenH, float a) { return (2 * h / screenH * screenW) / (2 * a); }
    static float heightScale(float h, float b) { return 2 * h / (2 * b); }

    void fit();
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;

private:
    engine::Coroutine fitSoon();
};

}  // namespace game
