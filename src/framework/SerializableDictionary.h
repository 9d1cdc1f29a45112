// SerializableDictionary<TKey,TValue>: a key-value map stored as two parallel arrays, with a working
// map rebuilt from them after loading. Every map operation works on the working map only.
#pragma once

#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace Flint {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = tsl::ordered_map<TKey, TValue>;  // pairs enumerate in insertion order
    using Pair = std::pair<TKey, TValue>;

    SerializableDictionary() = default;
    virtual ~SerializableDictionary() = default;

    // Item get: throws std::out_of_range when the key is missing.
    virtual const TValue& Get(const TKey& key) const {
        auto it = dict.find(key);
        if (it == dict.end())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return it->second;
    }
    // Item set: inserts or replaces.
    virtual void Set(const TKey& key, const TValue& value) { dict[key] = value; }

    // Live views of the working map.
    auto Keys() const { return std::views::keys(dict); }
    auto Values() const { return std::views::values(dict); }

    virtual bool ContainsKey(const TKey& key) const { return dict.find(key) != dict.end(); }
    // Inserts a new key: throws std::invalid_argument when the key is present.
    virtual void Add(const TKey& key, const TValue& value) {
        if (!dict.emplace(key, value).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    virtual bool Remove(const TKey& key) { return dict.erase(key) > 0; }
    virtual bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dict.find(key);
        if (it == dict.end())
            return false;
        value = it->second;
        return true;
    }
    virtual std::size_t Count() const { return dict.size(); }
    virtual bool IsReadOnly() const { return false; }
    virtual void Add(const Pair& pair) { Add(pair.first, pair.second); }
    virtual void Clear() { dict.clear(); }
    // True when the key is present with an equal value.
    virtual bool Contains(const Pair& pair) const {
        auto it = dict.find(pair.first);
        return it != dict.end() && it->second == pair.second;
    }
    // Copies the pairs into `array` from `arrayIndex`; throws std::out_of_range when they do not fit.
    virtual void CopyTo(std::vector<Pair>& array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < dict.size())
            throw std::out_of_range("Destination array is not long enough.");
        for (const auto& [k, v] : dict)
            array[arrayIndex++] = Pair(k, v);
    }
    virtual bool Remove(const Pair& pair) {
        if (!Contains(pair))
            return false;
        dict.erase(pair.first);
        return true;
    }

    auto begin() const { return dict.begin(); }
    auto end() const { return dict.end(); }

    // The stored arrays, as the serialiser reads and fills them.
    std::vector<TKey>& StoredKeys() { return keys; }
    std::vector<TValue>& StoredValues() { return values; }

    // Storing keeps the arrays as they were loaded or authored: run-time changes of the map are not stored.
    virtual void OnBeforeSerialize() {}
    // Rebuilds the map from the arrays: a repeated key takes its last value, the longer array's tail is ignored.
    virtual void OnAfterDeserialize() {
        dict.clear();
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            dict[keys[i]] = values[i];
    }

protected:
    std::vector<TKey> keys;      // stored keys
    std::vector<TValue> values;  // stored values, values[i] belongs to keys[i]
    Map dict;                    // working map, not stored
};

}  // namespace Flint
