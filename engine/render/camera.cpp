/*
 * Keeps the window size and game area that all cameras share, tracks the enabled cameras and
 * converts points between world, screen and viewport. onEnable() and onDisable() maintain
 * gCameras, which main() and allCameras() filter down to usable cameras of the current scene. The
 * conversions rest on pixelRect(), the camera's share of an area; overloads without an area use
 * the one last given to setScreen(), or 1280 by 720 before that.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    ScreenRect area{0, 0, 1280, 720};
};
ScreenState gScreen;
// The pointers do not own the cameras; an entry stays until onDisable() removes it.
std::vector<Camera*> gCameras;  // enabled cameras, any scene

}  // namespace

void Camera::setScreen(int windowWidth, int windowHeight, ScreenRect area) {
    gScreen.width = std::max(1, windowWidth);
    gScreen.height = std::max(1, windowHeight);
    // An area without size falls back to the whole window. The window itself is at least 1 by 1,
    // so the fallback area is not empty.
    if (area.width <= 0 || area.height <= 0)
        area = {0, 0, static_cast<float>(gScreen.width), static_cast<float>(gScreen.height)};
    gScreen.area = area;
}

void Camera::setScreen(int windowWidth, int windowHeight) {
    setScreen(windowWidth, windowHeight, {0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)});
}

int Camera::screenWidth() { return gScreen.width; }
int Camera::screenHeight() { return gScreen.height; }
ScreenRect Camera::gameArea() { return gScreen.area; }

Camera* Camera::main() {
    // Asked many times per step (pinned interface, joysticks): walk the few live cameras, no look-ups.
    Scene* s = Scene::current();
    if (!s) return nullptr;
    // Picks the matching camera with the lowest serial, so the result does not depend on the order
    // in which cameras were enabled.
    auto first = [s](auto matches) -> Camera* {
        Camera* best = nullptr;
        for (Camera* c : gCameras)
            if (&c->scene() == s && c->isActiveAndEnabled() && !c->isDestroyPending() && matches(*c) &&
                (!best || c->serial() < best->serial()))
                best = c;
        return best;
    };
    // A tagged camera takes precedence over one that merely has the name, even if its serial is
    // higher.
    if (Camera* c = first([](const Camera& c) { return c.gameObject().compareTag("MainCamera"); })) return c;
    return first([](const Camera& c) { return c.gameObject().name() == "Main Camera"; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Scene* s = Scene::current();
    for (Camera* c : gCameras)
        if (&c->scene() == s && c->isActiveAndEnabled() && !c->isDestroyPending()) out.push_back(c);
    // Ascending depth, with the serial breaking ties, gives an order that does not change when
    // cameras are disabled and enabled again.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial() < b->serial();
    });
    return out;
}

// Returns the live list, including cameras of other scenes. Enabling or disabling a camera changes
// it, so don't do that while iterating.
const std::vector<Camera*>& Camera::enabledCameras() { return gCameras; }

void Camera::onEnable() { gCameras.push_back(this); }
void Camera::onDisable() { std::erase(gCameras, this); }

ScreenRect Camera::pixelRect(ScreenRect area) const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped rather than the size, so a rectangle hanging over the border is cut
    // off: x = -0.25 with width 1 gives 0 to 0.75. One entirely outside ends up with size 0.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {area.x + x0 * area.width, area.y + y0 * area.height, std::max(0.0f, x1 - x0) * area.width,
            std::max(0.0f, y1 - y0) * area.height};
}

ScreenRect Camera::pixelRect() const { return pixelRect(gScreen.area); }

float Camera::aspect() const {
    ScreenRect r = pixelRect();
    // A rectangle without height reports a square aspect instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // The size is half the visible height in world units: 5 on a 720-pixel rectangle gives 72
    // pixels per unit. The lower bound keeps zero or negative sizes from breaking the division.
    const float size = std::max(orthographicSize, 1e-4f);
    return pixelRect().height / (2.0f * size);
}

Vec2 Camera::viewSize() const {
    const float h = 2.0f * orthographicSize;
    return {h * aspect(), h};
}

Vec2 Camera::worldToScreenPoint(Vec2 world, ScreenRect area) const {
    const ScreenRect r = pixelRect(area);
    const float ppu = r.height / (2.0f * std::max(orthographicSize, 1e-4f));
    // Undoes the camera's position first and its rotation second, the reverse of how
    // screenToWorldPoint() applies them. Screen y grows upwards here, so there is no flip.
    const Vec2 local = (world - transform().position().xy()).rotated(-transform().rotation());
    return {r.x + r.width * 0.5f + local.x * ppu, r.y + r.height * 0.5f + local.y * ppu};
}

Vec2 Camera::screenToWorldPoint(Vec2 screen, ScreenRect area) const {
    const ScreenRect r = pixelRect(area);
    // Uses the same scale as worldToScreenPoint(), so the two undo each other. For a rectangle
    // without height 1 stands in, as the scale is a divisor here.
    const float ppu = r.height > 0 ? r.height / (2.0f * std::max(orthographicSize, 1e-4f)) : 1.0f;
    const Vec2 local{(screen.x - (r.x + r.width * 0.5f)) / ppu, (screen.y - (r.y + r.height * 0.5f)) / ppu};
    return transform().position().xy() + local.rotated(transform().rotation());
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const { return worldToScreenPoint(world, gScreen.area); }
Vec3 Camera::worldToScreenPoint(Vec3 world) const { return {worldToScreenPoint(world.xy()), world.z}; }
Vec2 Camera::screenToWorldPoint(Vec2 screen) const { return screenToWorldPoint(screen, gScreen.area); }
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    // The z of the screen point is an offset from the camera's own z.
    return {screenToWorldPoint(screen.xy()), transform().position().z + screen.z};
}

Vec2 Camera::worldToViewportPoint(Vec2 world) const {
    const ScreenRect r = pixelRect();
    const Vec2 s = worldToScreenPoint(world);
    // Measured within the camera's own rectangle, not the window: its bottom left is (0, 0) and
    // its top right (1, 1). A side without size gives 0.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f};
}

Vec2 Camera::viewportToWorldPoint(Vec2 v) const {
    const ScreenRect r = pixelRect();
    return screenToWorldPoint(Vec2{r.x + v.x * r.width, r.y + v.y * r.height});
}

// Gives the axis-aligned box around the possibly rotated view. Adding the absolute parts of both
// rotated half axes reaches the farthest corner: half sizes (8, 4.5) turned by 90 degrees give
// (4.5, 8). At other angles the box also holds corners the camera doesn't show.
void Camera::worldBounds(Vec2& min, Vec2& max) const {
    const Vec2 half = viewSize() * 0.5f;
    const Vec2 c = transform().position().xy();
    const float rot = transform().rotation();
    const Vec2 ax = Vec2{half.x, 0}.rotated(rot), ay = Vec2{0, half.y}.rotated(rot);
    const Vec2 ext{std::abs(ax.x) + std::abs(ay.x), std::abs(ax.y) + std::abs(ay.y)};
    min = c - ext;
    max = c + ext;
}

void Camera::inspect(Inspector& in) {
    in.field("orthographicSize", orthographicSize);
    in.field("backgroundColor", backgroundColor);
    in.field("clearFlags", clearFlags);
    in.field("depth", depth);
    in.field("rectX", rect.x);
    in.field("rectY", rect.y);
    in.field("rectWidth", rect.width);
    in.field("rectHeight", rect.height);
    in.field("cullingMask", cullingMask);
}

}  // namespace engine
