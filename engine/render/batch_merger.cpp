/*
 * Reorders the batches of a draw list so that those of equal state can share a draw call. plan()
 * goes through the batches once, computes the bounding box of each and either appends it to an
 * earlier group or opens a new one. Groups are chains of batch indices linked through next_ and
 * ended by kEnd; at the end they are flattened into order_ and runs_.
 */
#include "engine/render/batch_merger.h"

#include <algorithm>

namespace engine {
namespace {

// The clip rectangle is compared only when both batches are clipped; otherwise it has no say.
bool sameState(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.opaque == b.opaque && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

// A pixel is touched only when its centre lies inside a triangle, so boxes of the vertices that
// stay a pixel apart share no pixel (the pixel keeps rounding out of the question).
template <typename B>
bool overlaps(const B& a, const B& b) {
    return a.min.x <= b.max.x + 1 && b.min.x <= a.max.x + 1 && a.min.y <= b.max.y + 1 && b.min.y <= a.max.y + 1;
}

constexpr std::uint32_t kEnd = ~0u;

}  // namespace

void BatchMerger::plan(const DrawList& list) {
    const std::vector<DrawBatch>& batches = list.batches();
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<std::uint32_t>& indices = list.indices();
    boxes_.resize(batches.size());
    next_.assign(batches.size(), kEnd);
    groups_.clear();
    runs_.clear();
    order_.clear();
    for (std::uint32_t k = 0; k < batches.size(); ++k) {
        const DrawBatch& batch = batches[k];
        // An empty batch joins no group, so its unset box is not read later.
        if (batch.indexCount == 0) continue;
        // Starts inside out, so the first vertex sets both corners.
        Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        // Indices count from the first vertex of their batch, not from the start of the list.
        const DrawVertex* v = vertices.data() + batch.firstVertex;
        for (std::uint32_t i = batch.firstIndex, end = batch.firstIndex + batch.indexCount; i < end; ++i) {
            const Vec2 p = v[indices[i]].position;
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
        boxes_[k] = box;
        // The latest run of this state that only runs clear of this batch come after.
        int target = -1;
        // With 30 groups the search covers 29 down to 6, which is 24 groups.
        const int stop = std::max(0, static_cast<int>(groups_.size()) - kMaxLookBack);
        // Walks from the newest group back. Passing a group means drawing this batch before it,
        // which is allowed only if it overlaps none of that group's members.
        for (int g = static_cast<int>(groups_.size()) - 1; g >= stop; --g) {
            const Group& group = groups_[static_cast<std::size_t>(g)];
            // Tested before any overlap: the batch goes to the tail of this group, so it is still
            // drawn after the members it may cover.
            if (sameState(batches[group.head], batch)) {
                target = g;
                break;
            }
            // The union box is a cheap first test. It can span gaps between members, so a hit is
            // confirmed against the single boxes before the search gives up.
            if (!overlaps(group.box, box)) continue;
            bool hit = false;
            for (std::uint32_t m = group.head; m != kEnd && !hit; m = next_[m]) hit = overlaps(boxes_[m], box);
            if (hit) break;
        }
        if (target < 0) {
            groups_.push_back({k, k, 1, box});
            continue;
        }
        Group& group = groups_[static_cast<std::size_t>(target)];
        // Appending at the tail keeps indices ascending within a group, so its batches retain
        // their relative order.
        next_[group.tail] = k;
        group.tail = k;
        ++group.count;
        group.box = {{std::min(group.box.min.x, box.min.x), std::min(group.box.min.y, box.min.y)},
                     {std::max(group.box.max.x, box.max.x), std::max(group.box.max.y, box.max.y)}};
    }
    for (const Group& group : groups_) {
        runs_.push_back({static_cast<std::uint32_t>(order_.size()), group.count});
        for (std::uint32_t m = group.head; m != kEnd; m = next_[m]) order_.push_back(m);
    }
}

}  // namespace engine
