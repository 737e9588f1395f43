/*
 * Sizes a backdrop from its sprite's bounds and the main camera's view, once, 0.05 real seconds
 * after start. Without a sprite or a main camera the scale stays as it was.
 */
#include "game/economy/background_auto_scale.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void BackgroundAutoScale::start() { startCoroutine(fitSoon()); }

engine::Coroutine BackgroundAutoScale::fitSoon() {
    co_await engine::WaitForSecondsRealtime{0.05f};
    fit();
}

void BackgroundAutoScale::fit() {
    auto* renderer = getComponent<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main();
    if (!renderer || renderer->sprite.empty() || !cam) return;
    // Starting from unit scale leaves an axis skipped below at 1 and makes a repeated fit give the
    // same result.
    transform().setLocalScale({1, 1, 1});
    const engine::SpriteCache& bounds = renderer->sprite.cache();
    const float a = (bounds.max.x - bounds.min.x) * 0.5f;
    const float b = (bounds.max.y - bounds.min.y) * 0.5f;
    const float h = cam->orthographicSize;
    const float w = static_cast<float>(engine::Camera::screenWidth());
    const float sh = static_cast<float>(engine::Camera::screenHeight());
    engine::Vec3 scale = transform().localScale();
    // With h = 5, a 1920 x 1080 screen and a = 2, the view is 17.78 wide and scale.x becomes 4.44.
    if (!noneX && a > 0 && sh > 0) {
        scale.x = widthScale(h, w, sh, a);
        xWidth = scale;
    }
    if (!noneY && b > 0) {
        scale.y = heightScale(h, b);
        yHeight = scale;
    }
    transform().setLocalScale(scale);
}

void BackgroundAutoScale::inspect(engine::Inspector& in) {
    in.field("noneX", noneX);
    in.field("noneY", noneY);
    in.field("xWidth", xWidth);
    in.field("yHeight", yHeight);
}

}  // namespace game
