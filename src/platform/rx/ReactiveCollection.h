/*
 * Keeps the items and one optional subject per kind of change in a Core held by shared_ptr. A
 * mutator checks its index, changes the vector, sends the event if that subject exists and, where
 * the size changed, ends with PublishCount. The Observe methods go through Stream, which creates
 * the subject on request, so a change nobody has asked about costs one test. Observers are told
 * after the vector has changed, and read the new state.
 */
#pragma once

// A list that publishes its changes: add (also insert), remove, replace, move, reset (clear)
// and count-changed streams, each event published right after the change, then the count.
// Clear publishes a reset and no removes; the count only when it changed. Replacing always
// publishes, equal value or not. Streams are created on first use. Main thread only.
// Dispose completes every stream; streams asked for afterwards are empty.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/rx/CollectionEvents.h"
#include "platform/rx/Factories.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() : core_(std::make_shared<Core>()) {}
    // Delegates first so that core_ exists. Filling it publishes nothing, as no stream can have
    // been requested yet.
    explicit ReactiveCollection(std::vector<T> items) : ReactiveCollection() {
        core_->items = std::move(items);
    }
    ReactiveCollection(std::initializer_list<T> items)
        : ReactiveCollection(std::vector<T>(items)) {}

    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;
    // Moving hands over the Core and leaves the source's core_ null, so a moved-from collection
    // may only be assigned to or destroyed.
    ReactiveCollection(ReactiveCollection&&) noexcept = default;
    ReactiveCollection& operator=(ReactiveCollection&&) noexcept = default;

    int Count() const { return static_cast<int>(core_->items.size()); }
    // Unchecked: the index must be within 0 to Count() - 1. At throws instead.
    const T& operator[](int index) const { return core_->items[static_cast<std::size_t>(index)]; }
    const T& At(int index) const {
        CheckIndex(index, Count() - 1);
        return (*this)[index];
    }
    const std::vector<T>& Items() const { return core_->items; }
    auto begin() const { return core_->items.begin(); }
    auto end() const { return core_->items.end(); }

    // Returns the first match by ==, or -1 when there is none, so Remove takes out only the first
    // of several equal items.
    int IndexOf(const T& item) const {
        auto it = std::find(core_->items.begin(), core_->items.end(), item);
        return it == core_->items.end() ? -1 : static_cast<int>(it - core_->items.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }
    void Insert(int index, T item) {
        // Count() itself is allowed here and means append, which Add relies on: with 3 items, 0 to
        // 3 are valid, while RemoveAt and Set accept 0 to 2.
        CheckIndex(index, Count());
        auto& items = core_->items;
        items.insert(items.begin() + index, std::move(item));
        if (core_->add)
            core_->add->OnNext({index, items[static_cast<std::size_t>(index)]});
        PublishCount();
    }
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int index) {
        CheckIndex(index, Count() - 1);
        auto& items = core_->items;
        // Moved out before the erase so that the event can still carry the removed value.
        T old = std::move(items[static_cast<std::size_t>(index)]);
        items.erase(items.begin() + index);
        if (core_->remove)
            core_->remove->OnNext({index, old});
        PublishCount();
    }
    void Set(int index, T item) {
        CheckIndex(index, Count() - 1);
        auto& slot = core_->items[static_cast<std::size_t>(index)];
        // Puts the new item in and keeps the old one for the event. The size stays the same, so no
        // count follows.
        T old = std::exchange(slot, std::move(item));
        if (core_->replace)
            core_->replace->OnNext({index, old, slot});
    }
    // newIndex is the position in the finished list, after the item was taken out: Move(0, 2) on A
    // B C D gives B C A D. Equal indices leave the order as it was but still publish.
    void Move(int oldIndex, int newIndex) {
        CheckIndex(oldIndex, Count() - 1);
        CheckIndex(newIndex, Count() - 1);
        auto& items = core_->items;
        T item = std::move(items[static_cast<std::size_t>(oldIndex)]);
        items.erase(items.begin() + oldIndex);
        items.insert(items.begin() + newIndex, std::move(item));
        if (core_->move)
            core_->move->OnNext({oldIndex, newIndex, items[static_cast<std::size_t>(newIndex)]});
    }
    void Clear() {
        // Read before clearing, since it decides whether the count changed. Clearing an empty list
        // sends the reset alone.
        const bool hadItems = !core_->items.empty();
        core_->items.clear();
        if (core_->reset)
            core_->reset->OnNext(Unit{});
        if (hadItems)
            PublishCount();
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return Stream(core_->add); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return Stream(core_->remove); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return Stream(core_->replace); }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return Stream(core_->move); }
    Observable<Unit> ObserveReset() const { return Stream(core_->reset); }
    // With notifyCurrentCount, each subscriber first receives the count as it is.
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        auto changes = Stream(core_->count);
        if (!notifyCurrentCount)
            return changes;
        // Captures the Core, not the collection, so the stream stays usable after the collection
        // is moved or destroyed. The count is read on each subscription, and goes out before the
        // subscriber joins the later changes.
        return Observable<int>([core = core_, changes](const Observer<int>& o) {
            o.OnNext(static_cast<int>(core->items.size()));
            return changes.SubscribeRaw(o);
        });
    }

    void Dispose() {
        if (core_->disposed)
            return;
        // Set before completing, so an observer that calls Dispose again or asks for a stream
        // while being completed gets an early return or an empty stream. The items stay readable.
        core_->disposed = true;
        CompleteAll(core_->add, core_->remove, core_->replace, core_->move, core_->reset,
                    core_->count);
    }

private:
    struct Core {
        std::vector<T> items;
        std::optional<Subject<CollectionAddEvent<T>>> add;
        std::optional<Subject<CollectionRemoveEvent<T>>> remove;
        std::optional<Subject<CollectionReplaceEvent<T>>> replace;
        std::optional<Subject<CollectionMoveEvent<T>>> move;
        std::optional<Subject<Unit>> reset;
        std::optional<Subject<int>> count;
        bool disposed = false;
    };

    // Const although it may create a subject: a const shared_ptr still gives access to a mutable
    // Core.
    template <class E>
    Observable<E> Stream(std::optional<Subject<E>>& subject) const {
        if (core_->disposed)
            return Empty<E>();
        if (!subject)
            subject.emplace();
        return *subject;
    }
    // Completes the subjects that exist, in argument order; those never requested are skipped.
    template <class... S>
    static void CompleteAll(S&... subjects) {
        ((subjects ? subjects->OnCompleted() : void()), ...);
    }
    // Reads the size at the time of sending. If an add observer inserts a second item into a list
    // that was empty, the inner call sends 2 and the outer one sends 2 again, never 1.
    void PublishCount() {
        if (core_->count)
            core_->count->OnNext(Count());
    }
    // max is inclusive. For an empty list Count() - 1 is -1, so every index throws.
    static void CheckIndex(int index, int max) {
        if (index < 0 || index > max)
            throw std::out_of_range("ReactiveCollection: index out of range");
    }

    std::shared_ptr<Core> core_;
};

}  // namespace platform::rx
