/*
 * Holds an object at one spot of the main camera's view by recomputing its world position and
 * scale in pin(). create() only fills in the fields; the start and update hooks do the placing.
 */
#include "game/core/screen_pinned.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace game {

engine::GameObject& ScreenPinned::create(engine::Scene& scene, const char* name, engine::Vec2 viewport, engine::Vec2 size) {
    engine::GameObject& o = scene.createObject(name);
    auto& pin = o.addComponent<ScreenPinned>();
    pin.viewport = viewport;
    pin.size = size;
    return o;
}

void ScreenPinned::pin() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // At view height 10 a unit is 1, at 20 it is 2, so the object keeps its share of the screen.
    // The z scale stays 1.
    const float unit = cam->viewSize().y / 10.0f;
    transform().setPosition(engine::Vec3{cam->viewportToWorldPoint(viewport), depth});
    transform().setLocalScale({size.x * unit, size.y * unit, 1});
}

void ScreenPinned::inspect(engine::Inspector& in) {
    in.field("viewport", viewport);
    in.field("size", size);
    in.field("depth", depth);
}

}  // namespace game
