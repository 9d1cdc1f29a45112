/*
 * Builds textures from blank, ready-made or encoded pixels, with every factory ending in
 * FromImage, and can replace, encode or free those pixels later.
 */
#include "platform/engine/Texture2D.h"

#include "platform/io/CodecError.h"
#include "platform/io/ImageProbe.h"
#include "platform/io/Png.h"

namespace platform {

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, std::uint32_t width,
                                             std::uint32_t height) {
    RgbaImage image;
    image.Width = width;
    image.Height = height;
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0.
    image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return FromImage(std::move(name), std::move(image));
}

std::shared_ptr<Texture2D> Texture2D::FromImage(std::string name, RgbaImage image) {
    return std::shared_ptr<Texture2D>(new Texture2D(std::move(name), std::move(image)));
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, ByteView bytes) {
    return FromImage(std::move(name), ImageProbe::Decode(bytes));
}

bool Texture2D::LoadImage(ByteView bytes) {
    try {
        // Decoding finishes before the assignment, so a CodecError leaves the old picture whole;
        // other exceptions pass to the caller.
        image_ = ImageProbe::Decode(bytes);
        return true;
    } catch (const CodecError&) {
        return false;
    }
}

Bytes Texture2D::EncodeToPNG() const {
    return Png::Encode(image_);
}

void Texture2D::ReleaseData() {
    // Swapping frees the buffer itself; Width and Height keep their values.
    Bytes().swap(image_.Pixels);
}

}  // namespace platform
