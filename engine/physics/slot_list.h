#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Entries kept in the order they were added, with O(1) add and remove: each entry's owner keeps
// its slot. Removing leaves a hole (a value-initialised T, which tests false) that walks skip, so
// an entry removed while the list is being walked (from a callback) never shifts or skips the
// others. compact() squeezes the holes out where nothing walks the list, once they are half of it,
// which keeps both costs constant on average. T is a pointer, or a record that tests as a pointer.
template <class T>
class SlotList {
public:
    std::uint32_t add(const T& entry) {
        entries_.push_back(entry);
        return static_cast<std::uint32_t>(entries_.size() - 1);
    }
    void remove(std::uint32_t slot) {
        if (slot >= entries_.size() || !entries_[slot]) return;
        entries_[slot] = T{};
        ++holes_;
    }
    // Slots and holes alike: entries_[i] may be a hole.
    std::size_t size() const { return entries_.size(); }
    std::size_t count() const { return entries_.size() - holes_; }
    const T& operator[](std::size_t i) const { return entries_[i]; }
    T& operator[](std::size_t i) { return entries_[i]; }

    // Entries added during the walk are visited too.
    template <class Fn>
    void forEach(Fn fn) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]) fn(entries_[i]);
    }
    // `moved(entry, newSlot)` tells the owner of each entry that moved where it now is.
    template <class Moved>
    void compact(Moved moved) {
        if (holes_ == 0 || holes_ * 2 < entries_.size()) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i]) continue;
            if (out != i) {
                entries_[out] = entries_[i];
                moved(entries_[out], static_cast<std::uint32_t>(out));
            }
            ++out;
        }
        entries_.resize(out);
        holes_ = 0;
    }
    void clear() {
        entries_.clear();
        holes_ = 0;
    }
    void reserve(std::size_t n) { entries_.reserve(n); }

private:
    std::vector<T> entries_;
    std::size_t holes_ = 0;
};

}  // namespace engine
