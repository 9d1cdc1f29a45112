// What an entry of an asset bundle file holds, and what its bytes are.
#pragma once

#include <cstdint>

namespace platform {

enum class AssetBundleEntryKind : std::uint8_t {
    Text = 1,      // UTF-8 text -> TextAsset
    Binary = 2,    // raw bytes -> TextAsset
    Texture = 3,   // a PNG or JPEG file -> Texture2D (or a Sprite of the whole picture)
    Clip = 4,      // float32 little-endian length in seconds -> AudioClip
    Prefab = 5,    // u16 LE kind length, the kind (a registered prefab kind), its payload -> Prefab
    Scene = 6,     // empty: a scene whose builder the code registers (SceneManager)
    Manifest = 7,  // UTF-8 JSON of the bundle names and dependencies -> AssetBundleManifest
};

}  // namespace platform
