/*
 * Collects a frame's triangles into shared vertex and index buffers, split into batches of equal
 * texture, blending and clip state. A primitive calls begin, which extends or opens a batch, then
 * adds vertices and joins them by the indices it got back. The clip state is only copied into a
 * batch by begin, so a clip change takes effect at the next begin and not on the batch already
 * open.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::from(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
Rgba8 Rgba8::from(Color c, float alphaScale) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alphaScale)}; }

// Also drops the clip state, so a clip rectangle does not leak into the next frame; the culling
// switch stays as it was set.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipped_ = false;
    clip_ = {};
}

void DrawList::reserve(std::size_t vertices, std::size_t indices) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

void DrawList::begin(const Texture* texture, bool opaque) {
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // The stored rectangle is compared only while clipping is on, since clearClipRect leaves
        // the old one in clip_.
        if (last.texture == texture && last.opaque == opaque && last.clipped == clipped_ && (!clipped_ || last.clip == clip_))
            return;
        if (last.indexCount == 0) {
            // Nothing was drawn with the previous state: reuse the batch instead of leaving an empty one.
            last.texture = texture;
            last.opaque = opaque;
            last.clipped = clipped_;
            last.clip = clip_;
            // Vertices added under the old state stay in the buffer unused, so the base moves past
            // them and numbering restarts at 0. firstIndex is still right because no index was
            // added.
            last.firstVertex = static_cast<std::uint32_t>(vertices_.size());
            last.vertexCount = 0;
            return;
        }
    }
    DrawBatch batch;
    batch.texture = texture;
    batch.opaque = opaque;
    batch.clipped = clipped_;
    batch.clip = clip_;
    batch.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
    batches_.push_back(batch);
}

std::uint32_t DrawList::addVertex(Vec2 position, Rgba8 color, Vec2 uv) {
    // Without a begin, geometry falls into an untextured, blended batch.
    if (batches_.empty()) begin(nullptr);
    DrawBatch& batch = batches_.back();
    vertices_.push_back({position, color, uv});
    return batch.vertexCount++;
}

void DrawList::addTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    if (batches_.empty()) begin(nullptr);
    const DrawBatch& batch = batches_.back();
    if (culling_ && batch.clipped) {
        // Every pixel centre a triangle covers lies inside it, so one that does not reach past a
        // clip edge shows nothing.
        const Vec2 a = vertices_[batch.firstVertex + i0].position, b = vertices_[batch.firstVertex + i1].position,
                   c = vertices_[batch.firstVertex + i2].position;
        // With x = 100 and width = 200 the edges are 100 and 300, so a triangle with x values 300,
        // 320 and 350 is dropped. One that straddles an edge is kept whole.
        const float left = static_cast<float>(batch.clip.x), top = static_cast<float>(batch.clip.y);
        const float right = left + static_cast<float>(batch.clip.width), bottom = top + static_cast<float>(batch.clip.height);
        if ((a.x <= left && b.x <= left && c.x <= left) || (a.x >= right && b.x >= right && c.x >= right) ||
            (a.y <= top && b.y <= top && c.y <= top) || (a.y >= bottom && b.y >= bottom && c.y >= bottom))
            return;
    }
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
    batches_.back().indexCount += 3;
}

// Splits along the i0 to i2 diagonal; each half is culled on its own, so a quad may leave just one
// triangle.
void DrawList::addQuad(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, std::uint32_t i3) {
    addTriangle(i0, i1, i2);
    addTriangle(i0, i2, i3);
}

void DrawList::addTexturedQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Rgba8 color) {
    begin(texture);
    // The batch may already hold vertices, so the quad's indices start at whatever addVertex
    // returns: 4 to 7 after an earlier quad.
    std::uint32_t first = addVertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i) addVertex(corners[i], color, uvs[i]);
    addQuad(first, first + 1, first + 2, first + 3);
}

void DrawList::setClipRect(PixelRect rect) {
    clipped_ = true;
    clip_ = rect;
}

void DrawList::clearClipRect() { clipped_ = false; }

}  // namespace engine
