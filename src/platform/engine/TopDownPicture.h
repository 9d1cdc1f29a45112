// A picture of the battle ground seen from above, for people reading a headless run: navmesh polygons
// by tag (cut ones dark), colliders by layer (triggers as outlines), character controllers as discs,
// and the given paths as lines. +x to the right, +z up.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/io/RgbaImage.h"

namespace platform {

class TopDownPicture {
public:
    struct Options {
        Vector3 min{-20, 0, -20};  // the x-z area shown
        Vector3 max{20, 0, 20};
        float pixelsPerUnit = 16;
        std::vector<std::vector<Vector3>> paths;
    };

    static RgbaImage Render(const Options& options);
    // Renders and writes a PNG atomically.
    static void WritePng(const std::filesystem::path& path, const Options& options);
};

}  // namespace platform
