// One look-up cache of the character record: a key to the very element object of one of the record's
// lists (not a copy), enumerated in the order the keys entered it. Elements stay owned by the record;
// an entry is valid while its element stays in the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <tsl/ordered_map.h>

namespace Orvex::Data {

template <class T>
class CharacterDataCache {
public:
    using Map = tsl::ordered_map<std::uint32_t, T*>;

    T* Find(std::uint32_t key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second;
    }
    bool Contains(std::uint32_t key) const { return entries_.count(key) != 0; }

    // Adds the pair unless the key is held; answers whether it was added.
    bool TryAdd(std::uint32_t key, T* element) { return entries_.try_emplace(key, element).second; }
    // Adds the pair; a held key is the dictionary's duplicate-key error.
    void Add(std::uint32_t key, T* element) {
        if (!TryAdd(key, element)) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::to_string(key));
        }
    }
    // Replaces the element of a held key in place, or appends the pair.
    void Set(std::uint32_t key, T* element) { entries_[key] = element; }
    // Takes the key out, keeping the order of the others.
    bool Remove(std::uint32_t key) { return entries_.erase(key) != 0; }
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    typename Map::const_iterator begin() const { return entries_.begin(); }
    typename Map::const_iterator end() const { return entries_.end(); }

private:
    Map entries_;
};

}  // namespace Orvex::Data
