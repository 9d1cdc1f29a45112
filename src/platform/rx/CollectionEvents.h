#pragma once

// The event records of ReactiveCollection streams: the element and where it was or went.

namespace platform::rx {

template <class T>
struct CollectionAddEvent {
    int Index;  // where the element now is
    T Value;
    friend bool operator==(const CollectionAddEvent&, const CollectionAddEvent&) = default;
};

template <class T>
struct CollectionRemoveEvent {
    int Index;  // where the element was
    T Value;
    friend bool operator==(const CollectionRemoveEvent&, const CollectionRemoveEvent&) = default;
};

template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
    friend bool operator==(const CollectionReplaceEvent&, const CollectionReplaceEvent&) = default;
};

template <class T>
struct CollectionMoveEvent {
    int OldIndex;
    int NewIndex;
    T Value;
    friend bool operator==(const CollectionMoveEvent&, const CollectionMoveEvent&) = default;
};

}  // namespace platform::rx
