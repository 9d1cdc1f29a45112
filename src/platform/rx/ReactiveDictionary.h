/*
 * Pairs an insertion-ordered map with one optional subject per kind of change, both in a Core held
 * by shared_ptr. Each mutator looks the key up or inserts it, updates the map, then sends its
 * event if someone has asked for that stream; PublishCount comes last and only where the size
 * changed. Set falls back on Add for a new key, so both publish alike. Stream creates subjects on
 * request and returns empty streams once the dictionary is disposed.
 */
#pragma once

// A map that publishes its changes and iterates in insertion order (a key removed and added
// again goes to the end). Add fails on a present key; Set adds or replaces (a replace always
// publishes, equal value or not); Remove publishes the removed key and its value; Clear
// publishes a reset and no removes, and the count only when it changed. Main thread only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <tsl/ordered_map.h>

#include "platform/rx/DictionaryEvents.h"
#include "platform/rx/Factories.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

// Hash and KeyEqual go to the map unchanged and must agree: keys that compare equal need equal
// hashes.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class ReactiveDictionary {
public:
    using Map = tsl::ordered_map<K, V, Hash, KeyEqual>;

    ReactiveDictionary() : core_(std::make_shared<Core>()) {}
    // insert ignores a key already present, so the first of two equal keys wins and nothing is
    // thrown, unlike Add: {a, 1}, {a, 2} leaves a at 1.
    ReactiveDictionary(std::initializer_list<std::pair<K, V>> items) : ReactiveDictionary() {
        for (const auto& [k, v] : items)
            core_->map.insert({k, v});
    }

    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;
    // The source is left with a null core_, so after a move it may only be assigned to or
    // destroyed.
    ReactiveDictionary(ReactiveDictionary&&) noexcept = default;
    ReactiveDictionary& operator=(ReactiveDictionary&&) noexcept = default;

    int Count() const { return static_cast<int>(core_->map.size()); }
    bool ContainsKey(const K& key) const { return core_->map.find(key) != core_->map.end(); }
    // The value of a present key; std::out_of_range otherwise.
    const V& At(const K& key) const {
        auto it = core_->map.find(key);
        if (it == core_->map.end())
            throw std::out_of_range("ReactiveDictionary: key not found");
        return it->second;
    }
    // Returns null for a missing key. The pointer leads into the map itself, so do not keep it
    // across a change to the dictionary.
    const V* Find(const K& key) const {
        auto it = core_->map.find(key);
        return it == core_->map.end() ? nullptr : &it->second;
    }
    // Leaves `value` untouched when the key is missing.
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }
    const Map& Items() const { return core_->map; }
    auto begin() const { return core_->map.begin(); }
    auto end() const { return core_->map.end(); }

    void Add(K key, V value) {
        auto [it, inserted] = core_->map.insert({std::move(key), std::move(value)});
        // A present key keeps its old value, and the throw comes before any event.
        if (!inserted)
            throw std::invalid_argument(
                "ReactiveDictionary: an item with the same key has already been added");
        if (core_->add)
            core_->add->OnNext({it->first, it->second});
        PublishCount();
    }
    void Set(const K& key, V value) {
        auto it = core_->map.find(key);
        if (it != core_->map.end()) {
            // The map's iterators give const access through ->, so writing needs value(). The
            // entry is changed in place and keeps its position: Set(a, 5) on a=1, b=2 publishes
            // old 1 and new 5, and a still comes first. No count follows.
            V old = std::exchange(it.value(), std::move(value));
            if (core_->replace)
                core_->replace->OnNext({key, old, it->second});
            return;
        }
        // The lookup has just missed, so Add's duplicate check does not throw here.
        Add(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = core_->map.find(key);
        if (it == core_->map.end())
            return false;
        // Copied before the erase because the event needs it, and because `key` may itself refer
        // to the entry being removed.
        K removedKey = it->first;
        V removedValue = std::move(it.value());
        // tsl's erase keeps the order of the remaining entries, at a cost that grows with their
        // number.
        core_->map.erase(it);
        if (core_->remove)
            core_->remove->OnNext({removedKey, removedValue});
        PublishCount();
        return true;
    }
    void Clear() {
        // Taken before clearing; afterwards it could not be told whether the count changed.
        const bool hadItems = !core_->map.empty();
        core_->map.clear();
        if (core_->reset)
            core_->reset->OnNext(Unit{});
        if (hadItems)
            PublishCount();
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return Stream(core_->add); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return Stream(core_->remove); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const {
        return Stream(core_->replace);
    }
    Observable<Unit> ObserveReset() const { return Stream(core_->reset); }
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        auto changes = Stream(core_->count);
        if (!notifyCurrentCount)
            return changes;
        // The lambda shares the Core, so it can read the count even when the dictionary is gone.
        // Subscribing with 2 entries present delivers 2 first, then each later count.
        return Observable<int>([core = core_, changes](const Observer<int>& o) {
            o.OnNext(static_cast<int>(core->map.size()));
            return changes.SubscribeRaw(o);
        });
    }

    void Dispose() {
        if (core_->disposed)
            return;
        // Raised first, so a repeated Dispose from an observer returns at once and a stream
        // requested meanwhile is empty. The entries are kept.
        core_->disposed = true;
        if (core_->add)
            core_->add->OnCompleted();
        if (core_->remove)
            core_->remove->OnCompleted();
        if (core_->replace)
            core_->replace->OnCompleted();
        if (core_->reset)
            core_->reset->OnCompleted();
        if (core_->count)
            core_->count->OnCompleted();
    }

private:
    // Shared with the streams ObserveCountChanged builds, which may outlive the dictionary. A
    // subject stays unset until its stream is requested.
    struct Core {
        Map map;
        std::optional<Subject<DictionaryAddEvent<K, V>>> add;
        std::optional<Subject<DictionaryRemoveEvent<K, V>>> remove;
        std::optional<Subject<DictionaryReplaceEvent<K, V>>> replace;
        std::optional<Subject<Unit>> reset;
        std::optional<Subject<int>> count;
        bool disposed = false;
    };

    template <class E>
    Observable<E> Stream(std::optional<Subject<E>>& subject) const {
        if (core_->disposed)
            return Empty<E>();
        if (!subject)
            subject.emplace();
        return *subject;
    }
    // Sends the size as it is now, so changes an observer made during the preceding event are
    // already counted.
    void PublishCount() {
        if (core_->count)
            core_->count->OnNext(Count());
    }

    std::shared_ptr<Core> core_;
};

}  // namespace platform::rx
