/*
 * Turns storable values into a fixed little-endian byte form and back. Encode and Decode pick a
 * branch by kind at compile time: text and byte strings are copied whole, maps go through
 * EncodeMap and DecodeMap, and the rest use a Form specialisation. Writer appends to one buffer,
 * while Reader moves a cursor over a view and throws when the bytes don't fit. Nothing in the
 * bytes names their kind, so both directions have to change together.
 */
#include "platform/storage/StorageCodec.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

const char* ToString(StorageValueKind kind) {
    switch (kind) {
        case StorageValueKind::Bool:
            return "bool";
        case StorageValueKind::BoolArray:
            return "bool array";
        case StorageValueKind::Float:
            return "float";
        case StorageValueKind::UInt32:
            return "uint32";
        case StorageValueKind::Int32:
            return "int32";
        case StorageValueKind::Int64:
            return "int64";
        case StorageValueKind::String:
            return "string";
        case StorageValueKind::Bytes:
            return "bytes";
        case StorageValueKind::MapStringBool:
            return "map string to bool";
        case StorageValueKind::MapUInt32Int32:
            return "map uint32 to int32";
        case StorageValueKind::MapInt32Bool:
            return "map int32 to bool";
    }
    return "unknown kind";
}

namespace {

// Numbers go out lowest byte first whatever the machine's own byte order, so 0x01020304 becomes 04
// 03 02 01.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Count(std::size_t n) {
        if (n > UINT32_MAX)
            throw std::length_error("too many elements for one store entry");
        U32(static_cast<std::uint32_t>(n));
    }
    void Raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    }
    Bytes out;
};

// Reads forward through a view it does not own, so the bytes must outlive it. The cursor never
// passes the end, which keeps the subtraction b.size() - at from wrapping.
class Reader {
public:
    explicit Reader(ByteView bytes) : b(bytes) {}
    std::uint8_t U8() {
        Need(1);
        return b[at++];
    }
    bool Bool() {
        const std::uint8_t v = U8();
        // Writer emits just 0 and 1, so another byte means damage and not a second spelling of
        // true.
        if (v > 1)
            throw std::invalid_argument("bool byte " + std::to_string(v));
        return v == 1;
    }
    std::uint32_t U32() {
        Need(4);
        std::uint32_t v = 0;
        // The byte is widened before the shift; as a plain int, a top byte of 0x80 or more would
        // reach the sign bit.
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{b[at++]} << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        Need(8);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t{b[at++]} << (8 * i);
        return v;
    }
    // A count of elements of at least minSize bytes each, checked against what is left so a damaged
    // count never reserves memory it cannot fill.
    std::size_t Count(std::size_t minSize) {
        const std::uint32_t n = U32();
        // The product is taken in 64 bits so it cannot wrap. With 14 bytes left, a count of 3
        // entries of at least 5 bytes needs 15 and is refused.
        if (std::uint64_t{n} * minSize > b.size() - at)
            throw std::invalid_argument("count beyond the data");
        return n;
    }
    std::string Text(std::size_t n) {
        Need(n);
        std::string s(reinterpret_cast<const char*>(b.data() + at), n);
        at += n;
        return s;
    }
    // Has to be called after the last field, or trailing bytes would go unnoticed: 01 00 read as a
    // bool leaves one byte over and throws.
    void End() const {
        if (at != b.size())
            throw std::invalid_argument("extra bytes after the value");
    }

private:
    void Need(std::size_t n) const {
        if (b.size() - at < n)
            throw std::invalid_argument("value cut short");
    }
    ByteView b;
    std::size_t at = 0;
};

// Writes a count and then the entries in the map's own iteration order: by key for std::map, by
// insertion for tsl::ordered_map.
template <class Map, class WriteEntry>
Bytes EncodeMap(const Map& map, WriteEntry writeEntry) {
    Writer w;
    w.Count(map.size());
    for (const auto& [key, value] : map)
        writeEntry(w, key, value);
    // out is a member, so a plain return would copy it; the move hands the buffer over.
    return std::move(w.out);
}

template <class Map, class ReadEntry>
Map DecodeMap(ByteView bytes, std::size_t minEntrySize, ReadEntry readEntry) {
    Reader r(bytes);
    const std::size_t n = r.Count(minEntrySize);
    Map map;
    for (std::size_t i = 0; i < n; ++i) {
        auto [key, value] = readEntry(r);
        // A repeated key is refused because emplace would silently keep the first value and leave
        // fewer entries than the count.
        if (!map.emplace(std::move(key), value).second)
            throw std::invalid_argument("repeated map key");
    }
    r.End();
    return map;
}

template <class T>
struct Form;

template <>
struct Form<bool> {
    static void Put(Writer& w, bool v) { w.U8(v ? 1 : 0); }
    static bool Get(Reader& r) { return r.Bool(); }
};
template <>
struct Form<std::vector<bool>> {
    // One byte per flag after the count: {true, false} becomes 02 00 00 00 01 00.
    static void Put(Writer& w, const std::vector<bool>& v) {
        w.Count(v.size());
        for (bool x : v)
            w.U8(x ? 1 : 0);
    }
    static std::vector<bool> Get(Reader& r) {
        std::vector<bool> v(r.Count(1));
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = r.Bool();
        return v;
    }
};
template <>
struct Form<float> {
    static void Put(Writer& w, float v) { w.U32(std::bit_cast<std::uint32_t>(v)); }
    static float Get(Reader& r) { return std::bit_cast<float>(r.U32()); }
};
template <>
struct Form<std::uint32_t> {
    static void Put(Writer& w, std::uint32_t v) { w.U32(v); }
    static std::uint32_t Get(Reader& r) { return r.U32(); }
};
template <>
struct Form<std::int32_t> {
    // Passing through the unsigned type keeps the two's complement bits, so -1 is FF FF FF FF and
    // reads back as -1.
    static void Put(Writer& w, std::int32_t v) { w.U32(static_cast<std::uint32_t>(v)); }
    static std::int32_t Get(Reader& r) { return static_cast<std::int32_t>(r.U32()); }
};
template <>
struct Form<std::int64_t> {
    static void Put(Writer& w, std::int64_t v) { w.U64(static_cast<std::uint64_t>(v)); }
    static std::int64_t Get(Reader& r) { return static_cast<std::int64_t>(r.U64()); }
};

}  // namespace

template <StorageValue T>
Bytes StorageCodec::Encode(const T& value) {
    constexpr StorageValueKind kind = StorageKindOf<T>::Kind;
    if constexpr (kind == StorageValueKind::String || kind == StorageValueKind::Bytes) {
        return Bytes(value.begin(), value.end());
    } else if constexpr (kind == StorageValueKind::MapStringBool) {
        return EncodeMap(value, [](Writer& w, const std::string& k, bool v) {
            w.Count(k.size());
            w.Raw(k.data(), k.size());
            w.U8(v ? 1 : 0);
        });
    } else if constexpr (kind == StorageValueKind::MapUInt32Int32) {
        return EncodeMap(value, [](Writer& w, std::uint32_t k, std::int32_t v) {
            w.U32(k);
            w.U32(static_cast<std::uint32_t>(v));
        });
    } else if constexpr (kind == StorageValueKind::MapInt32Bool) {
        return EncodeMap(value, [](Writer& w, std::int32_t k, bool v) {
            w.U32(static_cast<std::uint32_t>(k));
            w.U8(v ? 1 : 0);
        });
    } else {
        Writer w;
        Form<T>::Put(w, value);
        return std::move(w.out);
    }
}

template <StorageValue T>
T StorageCodec::Decode(ByteView bytes) {
    constexpr StorageValueKind kind = StorageKindOf<T>::Kind;
    if constexpr (kind == StorageValueKind::String) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } else if constexpr (kind == StorageValueKind::Bytes) {
        return Bytes(bytes.begin(), bytes.end());
    } else if constexpr (kind == StorageValueKind::MapStringBool) {
        // The smallest entry is 5 bytes: the four-byte length of an empty key plus one bool byte.
        return DecodeMap<T>(bytes, 5, [](Reader& r) {
            const std::size_t n = r.Count(1);
            std::string key = r.Text(n);
            return std::pair<std::string, bool>(std::move(key), r.Bool());
        });
    } else if constexpr (kind == StorageValueKind::MapUInt32Int32) {
        return DecodeMap<T>(bytes, 8, [](Reader& r) {
            // The key gets its own statement since argument evaluation order is not fixed, and key
            // and value must be read in the order written.
            const std::uint32_t key = r.U32();
            return std::pair<std::uint32_t, std::int32_t>(key, static_cast<std::int32_t>(r.U32()));
        });
    } else if constexpr (kind == StorageValueKind::MapInt32Bool) {
        return DecodeMap<T>(bytes, 5, [](Reader& r) {
            const auto key = static_cast<std::int32_t>(r.U32());
            return std::pair<std::int32_t, bool>(key, r.Bool());
        });
    } else {
        Reader r(bytes);
        T value = Form<T>::Get(r);
        r.End();
        return value;
    }
}

// The template bodies live in this source file, so a type has to be in the list to link. Map types
// are listed by alias because the comma in a map type would split the macro argument.
#define ULMARCH_STORAGE_CODEC(T)                            \
    template Bytes StorageCodec::Encode<T>(const T& value); \
    template T StorageCodec::Decode<T>(ByteView bytes);
ULMARCH_STORAGE_VALUE_TYPES(ULMARCH_STORAGE_CODEC)
#undef ULMARCH_STORAGE_CODEC

}  // namespace platform
