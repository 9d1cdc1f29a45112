// Map operations on an ordered map field (repeated key/value entries): find by key, and set a key in
// place or append it, the way a map of the original keeps a key at its first position.
#pragma once

#include <utility>

#include <google/protobuf/repeated_ptr_field.h>

namespace Orvex::Data {

class MapEntries {
public:
    template <class Entry, class Key>
    static const Entry* Find(const google::protobuf::RepeatedPtrField<Entry>& entries,
                             const Key& key) {
        for (const Entry& e : entries) {
            if (e.key() == key)
                return &e;
        }
        return nullptr;
    }

    template <class Entry, class Key>
    static bool Contains(const google::protobuf::RepeatedPtrField<Entry>& entries, const Key& key) {
        return Find(entries, key) != nullptr;
    }

    // Replaces the value of key, or appends the pair when the key is new; answers the entry.
    template <class Entry, class Key, class Value>
    static Entry* Set(google::protobuf::RepeatedPtrField<Entry>* entries, const Key& key,
                      Value&& value) {
        Entry* target = nullptr;
        for (Entry& e : *entries) {
            if (e.key() == key) {
                target = &e;
                break;
            }
        }
        if (target == nullptr) {
            target = entries->Add();
            target->set_key(key);
        }
        if constexpr (requires { target->set_value(std::forward<Value>(value)); }) {
            target->set_value(std::forward<Value>(value));
        } else {
            *target->mutable_value() = std::forward<Value>(value);
        }
        return target;
    }
};

}  // namespace Orvex::Data
