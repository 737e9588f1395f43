#pragma once
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A rectangle in screen pixels or in normalized viewport units; origin at the bottom left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

// An orthographic 2D camera. `orthographicSize` is half the view height in world units; the view
// width follows the aspect of the camera's pixel rectangle. Screen points are in pixels with the
// origin at the bottom left of the window (the way touches arrive). The render system tells every
// camera the window size and the area the game is drawn in (the whole window, or the letterboxed
// 16:9 part of it).
class Camera : public Component {
    ENGINE_COMPONENT("Camera")
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::rgb(49, 77, 121);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = -1.0f;                 // lower depths draw first
    ScreenRect rect{0, 0, 1, 1};         // viewport, normalized to the game area
    int cullingMask = ~0;                // object layers this camera draws

    // The camera on the active object tagged "MainCamera", else on the one named "Main Camera".
    static Camera* main();
    // Enabled cameras of the current scene in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();
    // Every enabled camera of any scene, unsorted (the render system sorts without allocating).
    static const std::vector<Camera*>& enabledCameras();

    // The window and the part of it the game draws into (pixels, bottom-left origin).
    static void setScreen(int windowWidth, int windowHeight, ScreenRect gameArea);
    static void setScreen(int windowWidth, int windowHeight);  // game area = whole window
    static int screenWidth();
    static int screenHeight();
    static ScreenRect gameArea();

    ScreenRect pixelRect() const;   // where this camera draws, in window pixels
    float aspect() const;           // width / height of pixelRect
    float pixelsPerUnit() const;    // window pixels per world unit
    Vec2 viewSize() const;          // world width and height the camera sees

    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;  // z passes through
    Vec2 screenToWorldPoint(Vec2 screen) const;
    // z of the result is the camera's z plus screen.z, as a typical engine hands it back.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec2 worldToViewportPoint(Vec2 world) const;  // 0..1 across this camera's rect
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    // Screen <-> world for an explicit window, without touching the shared screen state.
    Vec2 screenToWorldPoint(Vec2 screen, ScreenRect gameArea) const;
    Vec2 worldToScreenPoint(Vec2 world, ScreenRect gameArea) const;
    ScreenRect pixelRect(ScreenRect gameArea) const;
    // World-space bounds of the view (axis aligned, rotation included).
    void worldBounds(Vec2& min, Vec2& max) const;

    void inspect(Inspector& in) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
