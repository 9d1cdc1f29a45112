// One named asset inside an asset bundle file, as stored: its kind and its bytes (see AssetBundleFile
// for what the bytes of each kind hold).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/AssetBundleEntryKind.h"
#include "platform/io/Bytes.h"

namespace platform {

struct AssetBundleEntry {
    std::string Name;
    AssetBundleEntryKind Kind = AssetBundleEntryKind::Binary;
    Bytes Data;
};

}  // namespace platform
