#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// A vertex colour, 8 bits per channel, straight alpha (laid out like SDL_Color).
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba8 from(Color c);                 // clamps, rounds
    static Rgba8 from(Color c, float alphaScale);
    constexpr bool operator==(const Rgba8&) const = default;
};

// Laid out like SDL_Vertex so a batch goes to the renderer without conversion.
struct DrawVertex {
    Vec2 position;  // window pixels, origin top left, y down
    Rgba8 color;
    Vec2 uv;
};

// A clip rectangle in window pixels (top-left origin).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Consecutive geometry that shares a texture (nullptr: flat colour), a clip rectangle and its
// blending. Indices are relative to `firstVertex`.
struct DrawBatch {
    const Texture* texture = nullptr;
    // Drawn without blending: every vertex is opaque, so the pixels come out the same, and the
    // rasteriser skips reading what lies below (llvmpipe even drops earlier work on tiles it covers).
    bool opaque = false;
    bool clipped = false;
    PixelRect clip;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

// One frame's geometry in submission order. Submissions that keep the texture and clip of the
// previous one extend its batch, so a frame is a handful of draw calls. clear() keeps the
// buffers' capacity: a steady frame allocates nothing.
class DrawList {
public:
    void clear();
    void reserve(std::size_t vertices, std::size_t indices);

    // Starts a primitive drawn with `texture`; vertex indices returned by addVertex afterwards
    // are relative to the current batch and may be used in addTriangle until the next begin.
    // `opaque` promises that every vertex added until the next begin has full alpha.
    void begin(const Texture* texture, bool opaque = false);
    std::uint32_t addVertex(Vec2 position, Rgba8 color, Vec2 uv = {});
    void addTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);
    void addQuad(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3);  // i0 i1 i2 i3 around

    // A textured quad from four corners (in order around) with their uvs.
    void addTexturedQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Rgba8 color);

    // Later geometry is clipped to `rect` (or not clipped at all).
    void setClipRect(PixelRect rect);
    void clearClipRect();
    // Triangles lying wholly outside their batch's clip rectangle cannot show a pixel: they are
    // left out (on by default). The rasteriser would still pay for them, and the large shapes
    // that reach far past the view are most of a frame's triangles.
    void setCulling(bool on) { culling_ = on; }
    bool culling() const { return culling_; }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t indexCount() const { return indices_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

    // Capacity of the buffers (for checks that clear keeps them).
    std::size_t vertexCapacity() const { return vertices_.capacity(); }
    std::size_t indexCapacity() const { return indices_.capacity(); }
    std::size_t batchCapacity() const { return batches_.capacity(); }

private:
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    bool clipped_ = false;
    bool culling_ = true;
    PixelRect clip_;
};

}  // namespace engine
