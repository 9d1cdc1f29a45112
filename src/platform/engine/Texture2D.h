// A picture as engine state: a name, a size and RGBA8 pixels (decoded PNG or JPEG). Nothing draws it;
// screens and caches read its size and pixels, and unloading it frees the pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/io/Bytes.h"
#include "platform/io/RgbaImage.h"

namespace platform {

class Texture2D final : public Asset {
public:
    // A transparent picture of that size.
    static std::shared_ptr<Texture2D> Create(std::string name, std::uint32_t width,
                                             std::uint32_t height);
    static std::shared_ptr<Texture2D> FromImage(std::string name, RgbaImage image);
    // PNG or JPEG by content; CodecError for anything else or a damaged picture.
    static std::shared_ptr<Texture2D> Decode(std::string name, ByteView bytes);

    std::uint32_t Width() const { return image_.Width; }
    std::uint32_t Height() const { return image_.Height; }
    const RgbaImage& Image() const { return image_; }

    // Replaces size and pixels with the decoded picture; false (the texture unchanged) when the bytes
    // are no PNG or JPEG picture.
    bool LoadImage(ByteView bytes);
    // The pixels as a PNG file; CodecError for an unloaded (empty) texture.
    Bytes EncodeToPNG() const;

private:
    Texture2D(std::string name, RgbaImage image)
        : Asset(std::move(name)), image_(std::move(image)) {}
    void ReleaseData() override;

    RgbaImage image_;
};

}  // namespace platform
