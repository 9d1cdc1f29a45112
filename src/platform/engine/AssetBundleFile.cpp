#include "platform/engine/AssetBundleFile.h"

#include <cmath>
#include <cstring>
#include <set>

#include "platform/base/Utf.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/io/CodecError.h"

namespace platform {

namespace {

constexpr char Magic[4] = {'U', 'L', 'A', 'B'};

void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

// Reads little-endian integers with a bound check on every step.
class Cursor {
public:
    explicit Cursor(ByteView data) : data_(data) {}

    std::size_t Left() const { return data_.size() - pos_; }
    std::uint32_t U8(const char* what) { return Take(1, what)[0]; }
    std::uint32_t U16(const char* what) {
        const auto b = Take(2, what);
        return b[0] | (static_cast<std::uint32_t>(b[1]) << 8);
    }
    std::uint32_t U32(const char* what) {
        const auto b = Take(4, what);
        return b[0] | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    ByteView Take(std::size_t count, const char* what) {
        if (count > Left()) {
            throw CodecError(std::string("asset bundle: cut short in ") + what);
        }
        ByteView part = data_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    ByteView data_;
    std::size_t pos_ = 0;
};

bool KnownKind(std::uint32_t kind) {
    return kind >= static_cast<std::uint32_t>(AssetBundleEntryKind::Text) &&
           kind <= static_cast<std::uint32_t>(AssetBundleEntryKind::Manifest);
}

void CheckName(std::string_view name, std::set<std::string, std::less<>>& seen) {
    if (name.empty() || name.size() > AssetBundleFile::MaxNameLength) {
        throw CodecError("asset bundle: an entry name is empty or longer than 1024 bytes");
    }
    if (!Utf::IsValid(name)) {
        throw CodecError("asset bundle: an entry name is not UTF-8");
    }
    if (!seen.emplace(name).second) {
        throw CodecError("asset bundle: the entry name '" + std::string(name) + "' is repeated");
    }
}

}  // namespace

std::vector<AssetBundleEntry> AssetBundleFile::Read(ByteView file) {
    Cursor in(file);
    const ByteView magic = in.Take(4, "the magic");
    if (std::memcmp(magic.data(), Magic, 4) != 0) {
        throw CodecError("asset bundle: not an asset bundle (bad magic)");
    }
    const std::uint32_t version = in.U32("the version");
    if (version != Version) {
        throw CodecError("asset bundle: unknown format version " + std::to_string(version));
    }
    const std::uint32_t count = in.U32("the entry count");
    if (count > MaxEntries) {
        throw CodecError("asset bundle: too many entries (" + std::to_string(count) + ")");
    }
    std::vector<AssetBundleEntry> entries(count);
    std::vector<std::uint32_t> sizes(count);
    std::set<std::string, std::less<>> seen;
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t nameLength = in.U16("an entry name length");
        const ByteView name = in.Take(nameLength, "an entry name");
        entries[i].Name.assign(reinterpret_cast<const char*>(name.data()), name.size());
        CheckName(entries[i].Name, seen);
        const std::uint32_t kind = in.U8("an entry kind");
        if (!KnownKind(kind)) {
            throw CodecError("asset bundle: unknown kind " + std::to_string(kind) + " of '" +
                             entries[i].Name + "'");
        }
        entries[i].Kind = static_cast<AssetBundleEntryKind>(kind);
        sizes[i] = in.U32("an entry size");
        total += sizes[i];
    }
    if (total != in.Left()) {
        throw CodecError("asset bundle: the entry sizes do not match the file (" +
                         std::to_string(total) + " bytes named, " + std::to_string(in.Left()) +
                         " present)");
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const ByteView data = in.Take(sizes[i], "the entry data");
        entries[i].Data.assign(data.begin(), data.end());
    }
    return entries;
}

Bytes AssetBundleFile::Write(const std::vector<AssetBundleEntry>& entries) {
    if (entries.size() > MaxEntries) {
        throw CodecError("asset bundle: too many entries");
    }
    std::set<std::string, std::less<>> seen;
    Bytes out(Magic, Magic + 4);
    PutU32(out, Version);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        CheckName(entry.Name, seen);
        if (entry.Data.size() > 0xFFFFFFFFu) {
            throw CodecError("asset bundle: the entry '" + entry.Name + "' is too large");
        }
        PutU16(out, static_cast<std::uint32_t>(entry.Name.size()));
        out.insert(out.end(), entry.Name.begin(), entry.Name.end());
        out.push_back(static_cast<std::uint8_t>(entry.Kind));
        PutU32(out, static_cast<std::uint32_t>(entry.Data.size()));
    }
    for (const auto& entry : entries) {
        out.insert(out.end(), entry.Data.begin(), entry.Data.end());
    }
    return out;
}

AssetBundleEntry AssetBundleFile::Text(std::string name, std::string_view text) {
    const ByteView bytes = AsBytes(text);
    return {std::move(name), AssetBundleEntryKind::Text, Bytes(bytes.begin(), bytes.end())};
}

AssetBundleEntry AssetBundleFile::Binary(std::string name, ByteView bytes) {
    return {std::move(name), AssetBundleEntryKind::Binary, Bytes(bytes.begin(), bytes.end())};
}

AssetBundleEntry AssetBundleFile::Texture(std::string name, ByteView pictureFile) {
    return {std::move(name), AssetBundleEntryKind::Texture,
            Bytes(pictureFile.begin(), pictureFile.end())};
}

AssetBundleEntry AssetBundleFile::Clip(std::string name, float lengthSeconds) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &lengthSeconds, sizeof bits);
    Bytes data;
    PutU32(data, bits);
    return {std::move(name), AssetBundleEntryKind::Clip, std::move(data)};
}

AssetBundleEntry AssetBundleFile::Prefab(std::string name, std::string_view prefabKind,
                                         ByteView payload) {
    if (prefabKind.empty() || prefabKind.size() > MaxNameLength) {
        throw CodecError("asset bundle: a prefab kind must have 1 to 1024 bytes");
    }
    Bytes data;
    PutU16(data, static_cast<std::uint32_t>(prefabKind.size()));
    data.insert(data.end(), prefabKind.begin(), prefabKind.end());
    data.insert(data.end(), payload.begin(), payload.end());
    return {std::move(name), AssetBundleEntryKind::Prefab, std::move(data)};
}

AssetBundleEntry AssetBundleFile::Scene(std::string name) {
    return {std::move(name), AssetBundleEntryKind::Scene, {}};
}

AssetBundleEntry AssetBundleFile::Manifest(std::string name, const AssetBundleManifest& manifest) {
    AssetBundleEntry entry = Text(std::move(name), manifest.ToJson());
    entry.Kind = AssetBundleEntryKind::Manifest;
    return entry;
}

void AssetBundleFile::SplitPrefab(ByteView data, std::string& kind, ByteView& payload) {
    Cursor in(data);
    const std::uint32_t length = in.U16("a prefab kind length");
    const ByteView text = in.Take(length, "a prefab kind");
    if (length == 0) {
        throw CodecError("asset bundle: a prefab entry names no kind");
    }
    kind.assign(reinterpret_cast<const char*>(text.data()), text.size());
    payload = in.Take(in.Left(), "a prefab payload");
}

float AssetBundleFile::ReadClipLength(ByteView data) {
    if (data.size() != 4) {
        throw CodecError("asset bundle: a clip entry must hold 4 bytes");
    }
    Cursor in(data);
    const std::uint32_t bits = in.U32("a clip length");
    float length = 0.0f;
    std::memcpy(&length, &bits, sizeof length);
    if (!std::isfinite(length) || length < 0.0f) {
        throw CodecError("asset bundle: a clip length is not a length");
    }
    return length;
}

}  // namespace platform
