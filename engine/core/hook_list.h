#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// The enabled components that override one hook, in creation order, for the scene's dispatch
// passes. Adding and removing (as a component is enabled and disabled) are O(1) and safe in the
// middle of a pass: a disabled component leaves a hole that it takes back if it is enabled again
// before the holes are swept, so it keeps its place; a pass visits what was listed when it began.
// Holes are swept and the order restored only between passes.
class HookList {
public:
    // `slot` picks the component's own index field for this list (one per list it can join).
    explicit HookList(int slot) : slot_(slot) {}
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    void add(Component& c);
    void remove(Component& c);
    // The component goes for good: its hole no longer remembers it.
    void forget(Component& c);

    // Calls fn for every component listed when the pass began and still listed when its turn
    // comes. fn may add, remove or destroy components (and run other passes).
    template <class Fn>
    void forEach(Fn&& fn) {
        if (depth_ == 0 && (holes_ || unordered_)) tidy();
        ++depth_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]; c && listed(*c)) fn(*c);
        --depth_;
    }

private:
    // Listed is enabled: the scene adds a component when it is enabled and removes it when it is
    // disabled, so the component's own flag tells a hole without a second array.
    static bool listed(const Component& c) { return c.enabledCalled_; }
    void tidy();
    std::uint32_t& slotOf(Component& c) const;

    std::vector<Component*> items_;  // null where a destroyed component was
    bool holes_ = false;
    std::uint64_t lastSerial_ = 0;  // of the last component appended since the order was restored
    bool unordered_ = false;        // an older component was appended after a newer one
    int depth_ = 0;                 // passes running over this list
    int slot_;
};

}  // namespace engine
