#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// Plans the draw calls of a list. Each draw call costs the software rasteriser a state change
// and a pipeline flush, far more than a few small triangles, and a frame alternates between
// flat and textured pieces (a fighter's limbs and its round joints). A batch joins an earlier
// one of the same texture, clip and blending when nothing drawn in between overlaps it: the
// pixels two draws share are the only ones their order decides, so the picture stays the same.
//     BatchMerger merger;
//     merger.plan(list);
//     for (const BatchMerger::Run& run : merger.runs()) ...merger.order()[run.first + k]...
class BatchMerger {
public:
    struct Run {
        std::uint32_t first = 0, count = 0;  // batch indices order()[first .. first + count), all of one state
    };
    // Fills runs() and order() for the list; steady frames allocate nothing.
    void plan(const DrawList& list);
    const std::vector<Run>& runs() const { return runs_; }
    // Indices of the list's non-empty batches in drawing order, run after run, ascending in each.
    const std::vector<std::uint32_t>& order() const { return order_; }

    // How far back a batch looks for a run to join: bounds the planning of busy frames.
    static constexpr int kMaxLookBack = 24;

private:
    struct Box {
        Vec2 min, max;
    };
    struct Group {
        std::uint32_t head = 0, tail = 0, count = 0;  // batches, linked through next_
        Box box;                                      // their union
    };
    std::vector<Box> boxes_;
    std::vector<std::uint32_t> next_;
    std::vector<Group> groups_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> order_;
};

}  // namespace engine
