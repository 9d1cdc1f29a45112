// The list of the client's sound clips with their lengths, read from "clips/clips.json" in the data
// folder: effect and voice clips by resource path ("music/effect/atk1"), music files by file name
// ("UIbgm.mp3"). The file is read once per data folder; a missing file is an empty catalogue and an
// unreadable one is logged once and read as empty.
//
//   {"clips": [{"path": "music/effect/atk1", "length": 0.5}, ...]}
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class AudioClip;

class AudioClipCatalog {
public:
    static constexpr const char* FileName = "clips/clips.json";

    // The length of the clip at this path, or no value when the catalogue lacks it.
    static std::optional<float> Find(std::string_view path);
    // A new clip named after the last part of the path, or nullptr when the catalogue lacks it.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Forgets what was read, so the next look-up reads the file again.
    static void Reload();
};

}  // namespace platform
