/*
 * Keeps entries at fixed indices while passes run: additions append, removals only mark, and
 * tidy() later compacts, sorts and renumbers. Each component stores its own index, so no search is
 * needed.
 */
#include "engine/core/hook_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

std::uint32_t& HookList::slotOf(Component& c) const { return c.hookSlots_[slot_]; }

void HookList::add(Component& c) {
    std::uint32_t& slot = slotOf(c);
    if (slot != Component::kNoSlot) return;  // back into the hole it left: it keeps its place
    // With serials 5 and 9 listed, adding 7 sets the flag and lastSerial_ stays 9.
    if (c.serial() < lastSerial_) unordered_ = true;
    else lastSerial_ = c.serial();
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void HookList::remove(Component& c) {
    if (slotOf(c) != Component::kNoSlot) holes_ = true;
}

void HookList::forget(Component& c) {
    std::uint32_t& slot = slotOf(c);
    if (slot == Component::kNoSlot) return;
    // Nulled rather than erased, so the slots of later components stay correct.
    items_[slot] = nullptr;
    slot = Component::kNoSlot;
    holes_ = true;
}

void HookList::tidy() {
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        if (listed(*c)) items_[kept++] = c;
        else slotOf(*c) = Component::kNoSlot;
    }
    items_.resize(kept);
    holes_ = false;
    if (unordered_) {
        std::sort(items_.begin(), items_.end(),
                  [](const Component* a, const Component* b) { return a->serial() < b->serial(); });
        unordered_ = false;
    }
    // Compacting and sorting may have moved any entry, so every stored slot is rewritten.
    for (std::size_t i = 0; i < items_.size(); ++i) slotOf(*items_[i]) = static_cast<std::uint32_t>(i);
    lastSerial_ = items_.empty() ? 0 : items_.back()->serial();
}

}  // namespace engine
