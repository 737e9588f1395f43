#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Maps a Box2D contact (its address; Box2D contacts carry no user data) to the slot of its touch
// record: open addressing with linear probing, so look-ups, inserts and erases cost O(1) and,
// once the table has grown to the busiest step's size, allocate nothing.
class ContactIndex {
public:
    static constexpr std::uint32_t kNone = ~0u;

    // The key must not be present yet.
    void insert(const void* key, std::uint32_t slot);
    std::uint32_t find(const void* key) const;
    void update(const void* key, std::uint32_t slot);  // the key must be present
    void erase(const void* key);
    void clear();
    std::size_t size() const { return count_; }
    void reserve(std::size_t entries);

private:
    struct Entry {
        const void* key;
        std::uint32_t slot;
    };
    std::size_t home(const void* key) const;
    std::size_t locate(const void* key) const;  // its index, or table_.size()
    void rehash(std::size_t capacity);

    std::vector<Entry> table_;
    std::size_t count_ = 0;
};

}  // namespace engine
