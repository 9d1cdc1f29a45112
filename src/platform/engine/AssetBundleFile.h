// The asset bundle file format of this client (our own; the local server and the tools write it):
//
//   "ULAB"                 4 bytes, the magic
//   version                u32 little-endian, 1
//   count                  u32 LE, number of entries (at most 65535)
//   count index records    u16 LE name length (1..1024), the UTF-8 name (unique in the file),
//                          u8 kind (AssetBundleEntryKind), u32 LE data length
//   the data               each entry's bytes, in index order, and nothing after them
//
// Reading checks every length against the file before it takes anything, so a cut or damaged file is
// refused whole (CodecError naming the fault), never half read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetBundleEntry.h"
#include "platform/io/Bytes.h"

namespace platform {

class AssetBundleManifest;

class AssetBundleFile {
public:
    static constexpr std::uint32_t Version = 1;
    static constexpr std::size_t MaxEntries = 65535;
    static constexpr std::size_t MaxNameLength = 1024;

    static std::vector<AssetBundleEntry> Read(ByteView file);
    // CodecError for entries the reader would refuse (bad or repeated names, too many entries).
    static Bytes Write(const std::vector<AssetBundleEntry>& entries);

    // Entries of each kind, ready for Write.
    static AssetBundleEntry Text(std::string name, std::string_view text);
    static AssetBundleEntry Binary(std::string name, ByteView bytes);
    static AssetBundleEntry Texture(std::string name, ByteView pictureFile);
    static AssetBundleEntry Clip(std::string name, float lengthSeconds);
    static AssetBundleEntry Prefab(std::string name, std::string_view prefabKind, ByteView payload);
    static AssetBundleEntry Scene(std::string name);
    static AssetBundleEntry Manifest(std::string name, const AssetBundleManifest& manifest);

    // The parts of a prefab entry's data; CodecError when they do not read.
    static void SplitPrefab(ByteView data, std::string& kind, ByteView& payload);
    // A clip entry's length; CodecError unless 4 bytes of a finite length >= 0.
    static float ReadClipLength(ByteView data);
};

}  // namespace platform
