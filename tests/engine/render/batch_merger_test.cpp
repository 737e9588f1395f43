/*
 * Checks which batches of a draw list BatchMerger puts together in one run and that planning again
 * reuses its storage. Each case describes squares in drawing order; listOf turns them into a
 * DrawList with one begin per square, and runsOf plans that list and spells the result out as
 * groups of batch indices. A batch may move forward to an earlier one of the same texture,
 * blending and clip only if it overlaps nothing that it passes on the way.
 */
#include "engine/render/batch_merger.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A square batch of two triangles at x..x+10, y 0..10.
struct Piece {
    const Texture* texture;
    float x;
    bool opaque = false;
    PixelRect clip{};  // none when empty
};

DrawList listOf(std::initializer_list<Piece> pieces) {
    DrawList list;
    // Squares outside their clip must stay in the list: in the "clips equal" case the last one
    // spans x 100..110 while its clip ends at 100, and culling would empty its batch.
    list.setCulling(false);
    for (const Piece& p : pieces) {
        // The clip has to be set before begin, because a batch takes the clip that is current when
        // it begins.
        if (p.clip.width > 0) list.setClipRect(p.clip);
        else list.clearClipRect();
        list.begin(p.texture, p.opaque);
        const std::uint32_t first = list.addVertex({p.x, 0}, {});
        list.addVertex({p.x + 10, 0}, {});
        list.addVertex({p.x + 10, 10}, {});
        list.addVertex({p.x, 10}, {});
        list.addQuad(first, first + 1, first + 2, first + 3);
    }
    return list;
}

// The plan as runs of batch indices.
std::vector<std::vector<std::uint32_t>> runsOf(const DrawList& list) {
    // The plan does not touch the list. It gives an order of batch indices, and each run is a
    // slice of that order, from first over count entries.
    BatchMerger merger;
    merger.plan(list);
    std::vector<std::vector<std::uint32_t>> runs;
    for (const BatchMerger::Run& run : merger.runs())
        runs.emplace_back(merger.order().begin() + run.first, merger.order().begin() + run.first + run.count);
    return runs;
}

TEST(BatchMergerTest, JoinsBatchesOfOneStateOnlyWhenNothingBetweenOverlapsThem) {
    Texture atlas{8, 8, nullptr}, page{8, 8, nullptr};
    const PixelRect left{0, 0, 100, 100}, right{100, 0, 100, 100};
    using Runs = std::vector<std::vector<std::uint32_t>>;
    // In "apart" the third square, at 100..110, passes the one at 50..60 and joins the first. At
    // 55..65 it would cover part of the middle one, so it stays behind it. Only the batch that
    // moves matters: a first square at 0..10 under one at 5..15 still takes in a third at 100.
    struct Case {
        const char* name;
        DrawList list;
        Runs runs;
    } cases[] = {
        {"apart", listOf({{nullptr, 0}, {&atlas, 50}, {nullptr, 100}}), Runs{{0, 2}, {1}}},
        {"the later one over the one between",
         listOf({{nullptr, 0}, {&atlas, 50}, {nullptr, 55}}), Runs{{0}, {1}, {2}}},
        {"a pixel apart still counts as touching", listOf({{nullptr, 0}, {&atlas, 20.5f}, {nullptr, 31}}),
         Runs{{0}, {1}, {2}}},
        {"the earlier one under the one between", listOf({{nullptr, 0}, {&atlas, 5}, {nullptr, 100}}),
         Runs{{0, 2}, {1}}},
        {"two states taking turns", listOf({{nullptr, 0}, {&atlas, 50}, {nullptr, 100}, {&atlas, 150}}),
         Runs{{0, 2}, {1, 3}}},
        {"a third texture between", listOf({{nullptr, 0}, {&atlas, 50}, {&page, 100}, {nullptr, 150}}),
         Runs{{0, 3}, {1}, {2}}},
        {"blending differs", listOf({{nullptr, 0}, {&atlas, 50}, {nullptr, 100, true}}), Runs{{0}, {1}, {2}}},
        {"clips differ",
         listOf({{nullptr, 0, false, left}, {&atlas, 50, false, left}, {nullptr, 100, false, right}}),
         Runs{{0}, {1}, {2}}},
        {"clips equal",
         listOf({{nullptr, 0, false, left}, {&atlas, 50, false, left}, {nullptr, 100, false, left}}),
         Runs{{0, 2}, {1}}},
        // The last square overlaps the page's and may not pass it to join the first atlas square.
        {"blocked further back", listOf({{nullptr, 0}, {&atlas, 50}, {&page, 100}, {&atlas, 105}}),
         Runs{{0}, {1}, {2}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runsOf(c.list), c.runs);
    }
}

TEST(BatchMergerTest, EmptyBatchesAreLeftOutAndPlansDoNotAllocateOnceWarm) {
    Texture atlas{8, 8, nullptr};
    DrawList list = listOf({{nullptr, 0}, {&atlas, 50}});
    // A last batch whose only triangle lies outside its clip.
    list.setClipRect({0, 0, 5, 5});
    list.begin(nullptr);
    const std::uint32_t first = list.addVertex({300, 0}, {});
    list.addVertex({310, 0}, {});
    list.addVertex({300, 10}, {});
    // listOf left culling off, so it is turned on before the triangle at x 300..310 is tested
    // against the clip 0..5. The batch stays in the list without indices, which is why three
    // batches are counted but only two are planned.
    list.setCulling(true);
    list.addTriangle(first, first + 1, first + 2);
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(runsOf(list), (std::vector<std::vector<std::uint32_t>>{{0}, {1}}));

    BatchMerger merger;
    merger.plan(list);
    // The first plan sizes the storage. Equal addresses after the second show that it was filled
    // again in place.
    const void* order = merger.order().data();
    const void* runs = merger.runs().data();
    merger.plan(list);
    EXPECT_EQ(merger.order().data(), order);
    EXPECT_EQ(merger.runs().data(), runs);
}

}  // namespace
}  // namespace engine
