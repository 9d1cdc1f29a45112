// Index building during a table's preparation: a key met twice fails the preparation with the
// dictionary's duplicate-key error, so the loader publishes nothing.
#pragma once

#include <string>
#include <utility>

#include "platform/base/ArgumentException.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Config {

struct UniqueKey {
    template <class Map, class Key, class Value>
    static void Add(Map& map, const Key& key, Value&& value) {
        if (!map.try_emplace(key, std::forward<Value>(value)).second) {
            throw platform::ArgumentException(
                "An item with the same key has already been added. Key: " +
                platform::NumberFormat::Format(key));
        }
    }
};

}  // namespace Orvex::Config
