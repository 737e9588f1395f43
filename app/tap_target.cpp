/*
 * Finds an object by name, or by tag when the name is empty. A UiRect gives its own screen centre;
 * other objects are projected through the main camera, and without one there is no result.
 */
#include "app/tap_target.h"

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace app {

std::optional<engine::Vec2> findTapTarget(const engine::Scene& scene, const std::string& name, const std::string& tag) {
    engine::GameObject* target = name.empty() ? scene.findWithTag(tag) : scene.find(name);
    if (!target) return std::nullopt;
    if (auto* rect = target->getComponent<engine::UiRect>()) return rect->screenCenter();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vec2 world = target->transform().position().xy();
    if (auto* collider = target->getComponent<engine::Collider2D>()) {
        const auto b = collider->bounds();
        // Middle of the bounds: corners (1, 2) and (3, 6) give (2, 4).
        world = (b.min + b.max) * 0.5f;
    }
    return camera->worldToScreenPoint(world);
}

}  // namespace app
