// The value kinds a store entry can hold, each with the small binary form it is kept in. The code
// of a kind is stored beside the entry, so loading it as another kind is refused.
//
// All numbers little-endian; "count" is a 32-bit unsigned number.
//   Bool (1)            1 byte, 0 or 1
//   BoolArray (2)       count, then count bytes 0 or 1
//   Float (3)           the 4 bytes of the IEEE-754 single (NaN payloads and -0 kept)
//   UInt32 (4)          4 bytes
//   Int32 (5)           4 bytes, two's complement
//   Int64 (6)           8 bytes, two's complement
//   String (7)          the text's bytes (UTF-8), nothing else
//   Bytes (8)           the bytes
//   MapStringBool (9)   count, then per entry: key length (count form), key bytes, 1 byte 0 or 1
//   MapUInt32Int32 (10) count, then per entry: 4-byte key, 4-byte value
//   MapInt32Bool (11)   count, then per entry: 4-byte key, 1 byte 0 or 1
// Maps are written in their iteration order (insertion order for tsl::ordered_map) and read back
// in that order; a repeated key marks the entry as damaged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/io/Bytes.h"

namespace platform {

enum class StorageValueKind : std::uint8_t {
    Bool = 1,
    BoolArray = 2,
    Float = 3,
    UInt32 = 4,
    Int32 = 5,
    Int64 = 6,
    String = 7,
    Bytes = 8,
    MapStringBool = 9,
    MapUInt32Int32 = 10,
    MapInt32Bool = 11,
};

const char* ToString(StorageValueKind kind);

// One tagged entry in its binary form, as a write of several entries at once takes it.
struct StorageEntry {
    std::string Tag;
    StorageValueKind Kind;
    Bytes Value;
};

// The C++ type of each kind; the maps come as std::map and as insertion-ordered tsl::ordered_map.
template <class T>
struct StorageKindOf;
template <>
struct StorageKindOf<bool> {
    static constexpr auto Kind = StorageValueKind::Bool;
};
template <>
struct StorageKindOf<std::vector<bool>> {
    static constexpr auto Kind = StorageValueKind::BoolArray;
};
template <>
struct StorageKindOf<float> {
    static constexpr auto Kind = StorageValueKind::Float;
};
template <>
struct StorageKindOf<std::uint32_t> {
    static constexpr auto Kind = StorageValueKind::UInt32;
};
template <>
struct StorageKindOf<std::int32_t> {
    static constexpr auto Kind = StorageValueKind::Int32;
};
template <>
struct StorageKindOf<std::int64_t> {
    static constexpr auto Kind = StorageValueKind::Int64;
};
template <>
struct StorageKindOf<std::string> {
    static constexpr auto Kind = StorageValueKind::String;
};
template <>
struct StorageKindOf<std::vector<std::uint8_t>> {
    static constexpr auto Kind = StorageValueKind::Bytes;
};
template <>
struct StorageKindOf<std::map<std::string, bool>> {
    static constexpr auto Kind = StorageValueKind::MapStringBool;
};
template <>
struct StorageKindOf<tsl::ordered_map<std::string, bool>> {
    static constexpr auto Kind = StorageValueKind::MapStringBool;
};
template <>
struct StorageKindOf<std::map<std::uint32_t, std::int32_t>> {
    static constexpr auto Kind = StorageValueKind::MapUInt32Int32;
};
template <>
struct StorageKindOf<tsl::ordered_map<std::uint32_t, std::int32_t>> {
    static constexpr auto Kind = StorageValueKind::MapUInt32Int32;
};
template <>
struct StorageKindOf<std::map<std::int32_t, bool>> {
    static constexpr auto Kind = StorageValueKind::MapInt32Bool;
};
template <>
struct StorageKindOf<tsl::ordered_map<std::int32_t, bool>> {
    static constexpr auto Kind = StorageValueKind::MapInt32Bool;
};

// A type the storage package can save and load.
template <class T>
concept StorageValue = requires {
    StorageKindOf<T>::Kind;
};

}  // namespace platform
