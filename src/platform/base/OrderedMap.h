// Insertion-ordered dictionary (iteration in first-insertion order) over tsl::ordered_map, with the
// write rule game data relies on: a key written again keeps its first position and takes the
// last value. Erase keeps the order of the others.
#pragma once

#include <functional>
#include <utility>

#include <tsl/ordered_map.h>

namespace platform {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
using OrderedMap = tsl::ordered_map<K, V, Hash, KeyEqual>;

// Adds the key at the end, or replaces its value in place.
template <class K, class V, class H, class E, class Key, class Value>
void Put(OrderedMap<K, V, H, E>& map, Key&& key, Value&& value) {
    map.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

template <class K, class V, class H, class E, class Key>
bool TryGetValue(const OrderedMap<K, V, H, E>& map, const Key& key, V& value) {
    auto it = map.find(key);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

// Removes the key and keeps the order of the remaining entries; false when it was absent.
template <class K, class V, class H, class E, class Key>
bool Remove(OrderedMap<K, V, H, E>& map, const Key& key) {
    return map.erase(key) > 0;
}

}  // namespace platform
