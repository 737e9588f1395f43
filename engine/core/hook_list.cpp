#include "engine/core/hook_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

std::uint32_t& HookList::slotOf(Component& c) const { return c.hookSlots_[slot_]; }

void HookList::add(Component& c) {
    std::uint32_t& slot = slotOf(c);
    if (slot != Component::kNoSlot) {
        // Back into the hole it left, so it keeps its place (and its turn in a running pass).
        if (!items_[slot].listed) {
            items_[slot].listed = true;
            --holes_;
        }
        return;
    }
    if (c.serial() < lastSerial_) unordered_ = true;
    else lastSerial_ = c.serial();
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back({&c, true});
}

void HookList::remove(Component& c) {
    const std::uint32_t slot = slotOf(c);
    if (slot == Component::kNoSlot || !items_[slot].listed) return;
    items_[slot].listed = false;
    ++holes_;
}

void HookList::forget(Component& c) {
    std::uint32_t& slot = slotOf(c);
    if (slot == Component::kNoSlot) return;
    remove(c);
    items_[slot].component = nullptr;
    slot = Component::kNoSlot;
}

void HookList::tidy() {
    std::size_t kept = 0;
    for (Item& item : items_) {
        if (item.listed) {
            items_[kept++] = item;
        } else if (item.component) {
            slotOf(*item.component) = Component::kNoSlot;
        }
    }
    items_.resize(kept);
    holes_ = 0;
    if (unordered_) {
        std::sort(items_.begin(), items_.end(),
                  [](const Item& a, const Item& b) { return a.component->serial() < b.component->serial(); });
        unordered_ = false;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) slotOf(*items_[i].component) = static_cast<std::uint32_t>(i);
    lastSerial_ = items_.empty() ? 0 : items_.back().component->serial();
}

}  // namespace engine
