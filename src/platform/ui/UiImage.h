// A texture as the toolkit knows it: a name (what use counts and look-ups key on), a size in pixels
// and, when the picture was loaded, its RGBA pixels for the snapshot renderer. Headless runs may
// carry names and sizes only.
#pragma once

#include <memory>
#include <string>

#include "platform/io/RgbaImage.h"

namespace platform {
class Texture2D;
}

namespace platform::ui {

struct UiImage {
    std::string Name;                         // texture name, e.g. "BoxAtlas" or "Bg_Main"
    int Width = 0;                            // pixels
    int Height = 0;                           // pixels
    std::shared_ptr<const RgbaImage> Pixels;  // null when only the name and size are known

    // A texture of that name and size without pixels.
    static std::shared_ptr<UiImage> Named(std::string name, int width, int height);
    // A texture holding a decoded picture.
    static std::shared_ptr<UiImage> FromPixels(std::string name, RgbaImage pixels);
    // Decodes a PNG file; IoError or CodecError when it cannot be read.
    static std::shared_ptr<UiImage> LoadPng(const std::string& path, std::string name);
    // The picture of an engine texture (its name, size and a copy of its pixels; none once unloaded).
    static std::shared_ptr<UiImage> FromTexture(const Texture2D& texture);
};

}  // namespace platform::ui
