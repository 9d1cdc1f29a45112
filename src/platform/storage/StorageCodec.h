// The binary forms of StorageValueKind.h: a value to its bytes and back. Decoding refuses bytes that
// are not exactly one value of the kind (std::invalid_argument with the reason).
#pragma once

#include "platform/io/Bytes.h"
#include "platform/storage/StorageValueKind.h"

namespace platform {

class StorageCodec {
public:
    using MapStringBool = std::map<std::string, bool>;
    using OrderedMapStringBool = tsl::ordered_map<std::string, bool>;
    using MapUInt32Int32 = std::map<std::uint32_t, std::int32_t>;
    using OrderedMapUInt32Int32 = tsl::ordered_map<std::uint32_t, std::int32_t>;
    using MapInt32Bool = std::map<std::int32_t, bool>;
    using OrderedMapInt32Bool = tsl::ordered_map<std::int32_t, bool>;

    template <StorageValue T>
    static Bytes Encode(const T& value);
    template <StorageValue T>
    static T Decode(ByteView bytes);
};

}  // namespace platform

// Every C++ type of StorageKindOf, for the explicit instantiations of the templates over them.
#define ULMARCH_STORAGE_VALUE_TYPES(X)                 \
    X(bool)                                            \
    X(std::vector<bool>)                               \
    X(float)                                           \
    X(std::uint32_t)                                   \
    X(std::int32_t)                                    \
    X(std::int64_t)                                    \
    X(std::string)                                     \
    X(std::vector<std::uint8_t>)                       \
    X(::platform::StorageCodec::MapStringBool)         \
    X(::platform::StorageCodec::OrderedMapStringBool)  \
    X(::platform::StorageCodec::MapUInt32Int32)        \
    X(::platform::StorageCodec::OrderedMapUInt32Int32) \
    X(::platform::StorageCodec::MapInt32Bool)          \
    X(::platform::StorageCodec::OrderedMapInt32Bool)
