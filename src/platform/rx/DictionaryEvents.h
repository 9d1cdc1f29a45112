#pragma once

// The event records of ReactiveDictionary streams.

namespace platform::rx {

template <class K, class V>
struct DictionaryAddEvent {
    K Key;
    V Value;
    friend bool operator==(const DictionaryAddEvent&, const DictionaryAddEvent&) = default;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K Key;
    V Value;  // the value the removed key held
    friend bool operator==(const DictionaryRemoveEvent&, const DictionaryRemoveEvent&) = default;
};

template <class K, class V>
struct DictionaryReplaceEvent {
    K Key;
    V OldValue;
    V NewValue;
    friend bool operator==(const DictionaryReplaceEvent&, const DictionaryReplaceEvent&) = default;
};

}  // namespace platform::rx
