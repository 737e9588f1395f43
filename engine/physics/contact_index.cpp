#include "engine/physics/contact_index.h"

namespace engine {

std::size_t ContactIndex::home(const void* key) const {
    // Fibonacci hashing of the address; the low bits are alignment.
    const std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (table_.size() - 1);
}

std::size_t ContactIndex::locate(const void* key) const {
    if (table_.empty()) return 0;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (table_[i].key == key) return i;
        if (!table_[i].key) return table_.size();
    }
}

void ContactIndex::insert(const void* key, std::uint32_t slot) {
    // At most half full, so every probe ends on an empty entry soon.
    if ((count_ + 1) * 2 > table_.size()) rehash(table_.empty() ? 64 : table_.size() * 2);
    const std::size_t mask = table_.size() - 1;
    std::size_t i = home(key);
    while (table_[i].key) i = (i + 1) & mask;
    table_[i] = {key, slot};
    ++count_;
}

std::uint32_t ContactIndex::find(const void* key) const {
    const std::size_t i = locate(key);
    return i < table_.size() ? table_[i].slot : kNone;
}

void ContactIndex::update(const void* key, std::uint32_t slot) {
    const std::size_t i = locate(key);
    if (i < table_.size()) table_[i].slot = slot;
}

void ContactIndex::erase(const void* key) {
    std::size_t i = locate(key);
    if (i >= table_.size()) return;
    --count_;
    // Backward-shift deletion: pull later entries of the probe run into the gap, no tombstones.
    const std::size_t mask = table_.size() - 1;
    for (std::size_t j = (i + 1) & mask; table_[j].key; j = (j + 1) & mask) {
        const std::size_t h = home(table_[j].key);
        // Entry j may move to i when its home does not lie in (i, j] (cyclically).
        const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (stays) continue;
        table_[i] = table_[j];
        i = j;
    }
    table_[i] = {nullptr, kNone};
}

void ContactIndex::clear() {
    for (Entry& e : table_) e = {nullptr, kNone};
    count_ = 0;
}

void ContactIndex::reserve(std::size_t entries) {
    std::size_t capacity = 64;
    while (capacity < entries * 2) capacity *= 2;
    if (capacity > table_.size()) rehash(capacity);
}

void ContactIndex::rehash(std::size_t capacity) {
    std::vector<Entry> old(capacity, Entry{nullptr, kNone});
    old.swap(table_);
    count_ = 0;
    for (const Entry& e : old)
        if (e.key) insert(e.key, e.slot);
}

}  // namespace engine
