#pragma once
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw_sink.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/shape_atlas.h"
#include "engine/render/shape_builder.h"

namespace engine {

class Renderer;
class TextCache;

// Draws the scene every frame: every enabled camera in depth order (each clears its viewport to
// its background colour, then draws the renderers it sees sorted by sorting layer, order, z and
// creation), then the physics debug shapes when switched on, then the screen-space overlays (the
// interface). The picture keeps the 16:9 reference aspect: other window shapes get black bars,
// and Camera's screen state is set to that letterboxed game area every frame.
//
//     SdlRenderBackend backend({1280, 720, headless});
//     TextCache text(backend, ...);
//     RenderSystem render(backend, &text);
//     engine.addSystem(render);
//     ...after a frame: render.saveScreenshot("shot.png");
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderBackend& backend, TextCache* text = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system that was made last and still exists (components ask it for the text cache).
    static RenderSystem* current();

    void render() override;  // draws the running engine's scene
    void renderScene(Scene& scene);

    // Writes the last rendered frame as a PNG (the frame is drawn once more, then captured).
    bool saveScreenshot(const std::string& path);

    // The physics debug drawing: the provider adds its primitives when drawing is switched on (F1).
    using DebugDrawProvider = std::function<void(DebugDrawSink&)>;
    void setDebugDrawProvider(DebugDrawProvider provider) { debugProvider_ = std::move(provider); }
    void setDebugDrawEnabled(bool on) { debugDraw_ = on; }
    bool debugDrawEnabled() const { return debugDraw_; }
    void toggleDebugDraw() { debugDraw_ = !debugDraw_; }

    // Screen-space layers over the world, lowest order first. The builder's view takes
    // bottom-left-origin window pixels (the way touches arrive) to the window.
    struct OverlayFrame {
        ShapeBuilder& shapes;
        TextCache* text;
        PixelSize output;     // window pixels
        ScreenRect gameArea;  // letterboxed area, bottom-left origin
    };
    using Overlay = std::function<void(OverlayFrame&)>;
    int addOverlay(Overlay overlay, int order = 0);
    void removeOverlay(int id);

    // Letterboxing to the reference aspect (on by default); off, the cameras fill the window.
    void setLetterbox(bool on) { letterbox_ = on; }
    static constexpr float kReferenceAspect = 16.0f / 9.0f;
    // The largest centred rectangle of `aspect` inside a window (bottom-left origin, whole pixels).
    static ScreenRect letterboxArea(PixelSize window, float aspect = kReferenceAspect);
    ScreenRect gameArea() const { return area_; }
    Color barColor = Color::black();

    // Work spared to the rasteriser without changing the picture (on by default; off draws
    // everything the plain way, for comparisons): a camera's clear and the renderers hidden under
    // an opaque cover drawn later are left out (Renderer::opaqueCover), the shape builder's
    // savings (ShapeBuilder::setPixelSavings) are on, triangles outside the view are dropped
    // (DrawList::setCulling) and the backend merges batches (RenderBackend::setBatchMerging).
    void setPixelSavings(bool on);
    bool pixelSavings() const { return pixelSavings_; }
    // Fringes trimmed to what the eye needs (ShapeBuilder::setCrispAxisAlignedEdges; on by
    // default). Unlike the savings above, this changes edge pixels.
    void setCrispAxisAlignedEdges(bool on) { shapes_.setCrispAxisAlignedEdges(on); }

    struct Stats {
        int cameras = 0;
        int renderersDrawn = 0;  // summed over cameras
        int renderersCulled = 0;  // outside the view or hidden under a cover
        int renderersHidden = 0;  // of those, hidden under a cover
        int clearsSkipped = 0;    // camera clears under a cover of the whole view
        std::size_t batches = 0, vertices = 0, triangles = 0;
    };
    const Stats& stats() const { return stats_; }
    const DrawList& drawList() const { return list_; }
    RenderBackend& backend() { return backend_; }
    TextCache* textCache() const { return text_; }

private:
    struct Entry {
        Renderer* renderer;
        int layer, order;
        float z;
        std::uint64_t serial;
    };
    struct OverlayEntry {
        int id, order;
        Overlay draw;
    };
    struct Cover {
        Vec2 corners[4];
    };
    void collect(Scene& scene);
    void drawCamera(Camera& camera, PixelSize output, bool withDebug);
    // Marks in drawn_ the entries this camera draws, from the top down; false when a cover hides
    // the whole view (nothing below it, the clear included, is drawn).
    bool chooseDrawn(const Camera& camera, const Vec2 (&view)[4], float margin);

    RenderBackend& backend_;
    TextCache* text_;
    DrawList list_;
    // Round shapes become a few textured quads cut from one disc texture: far fewer vertices.
    std::unique_ptr<ShapeAtlas> atlas_;
    ShapeBuilder shapes_;
    std::vector<Entry> entries_;
    std::vector<Camera*> cameras_;
    std::vector<std::uint8_t> drawn_;  // per entry, for the camera being drawn
    std::vector<Cover> covers_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    DebugDrawProvider debugProvider_;
    bool debugDraw_ = false;
    bool letterbox_ = true;
    bool haveFrame_ = false;
    bool pixelSavings_ = true;
    ScreenRect area_{0, 0, 1280, 720};
    Stats stats_;
};

}  // namespace engine
