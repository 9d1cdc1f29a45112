/*
 * Converts between PNG data and packed RGBA rows with libpng's simplified API. Both directions
 * fill a png_image, put a guard on it and turn a failed library call into a CodecError with the
 * library's message. Decode reads the header, checks the size and then allocates; Encode checks
 * the buffer before libpng reads from it.
 */
#include "platform/io/Png.h"

#include <png.h>

#include <string>

#include "platform/io/CodecError.h"

namespace platform {

namespace {

// Frees the simplified-API state on every path.
struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};

std::string Message(const png_image& image) {
    return image.message[0] ? image.message : "unknown error";
}

}  // namespace

RgbaImage Png::Decode(ByteView png, std::uint64_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    // Empty input skips the library call and leaves the message blank, so the error reads "unknown
    // error".
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        throw CodecError("not a readable PNG: " + Message(image));
    }
    // Multiplied in 64 bits: 70000 x 70000 is 4.9 billion and would wrap in 32.
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    if (image.width == 0 || image.height == 0 || pixels > maxPixels) {
        throw CodecError("PNG of " + std::to_string(image.width) + "x" +
                         std::to_string(image.height) + " pixels exceeds the bound of " +
                         std::to_string(maxPixels));
    }
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.Width = image.width;
    out.Height = image.height;
    // PNG_IMAGE_SIZE depends on the format set above: with RGBA it is width * height * 4.
    out.Pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) {
        throw CodecError("damaged PNG: " + Message(image));
    }
    return out;
}

Bytes Png::Encode(const RgbaImage& image) {
    const std::uint64_t expected = std::uint64_t{image.Width} * image.Height * 4;
    if (image.Width == 0 || image.Height == 0 || image.Pixels.size() != expected) {
        throw CodecError("RGBA image of " + std::to_string(image.Width) + "x" +
                         std::to_string(image.Height) + " needs " + std::to_string(expected) +
                         " bytes, has " + std::to_string(image.Pixels.size()));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.Width;
    png.height = image.Height;
    png.format = PNG_FORMAT_RGBA;
    ImageGuard guard{&png};
    png_alloc_size_t size = 0;
    // Without a buffer this call just reports the size needed; the second one writes the data and
    // sets size to the bytes used.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.Pixels.data(), 0, nullptr)) {
        throw CodecError("PNG encoding failed: " + Message(png));
    }
    Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.Pixels.data(), 0, nullptr)) {
        throw CodecError("PNG encoding failed: " + Message(png));
    }
    out.resize(size);
    return out;
}

}  // namespace platform
