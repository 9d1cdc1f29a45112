/*
 * Runs images through the PNG and JPEG codecs and the probe that reads kind and size from the
 * header. PNG is lossless, so a generated gradient must come back exactly. JPEG input is made here
 * with libjpeg in one flat colour and compared within a tolerance. The refusal tests feed cut,
 * damaged, oversized or foreign data and expect CodecError from the codecs, but an empty result
 * from the probe.
 */
#include <gtest/gtest.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>

#include "platform/io/CodecError.h"
#include "platform/io/ImageProbe.h"
#include "platform/io/Jpeg.h"
#include "platform/io/Png.h"

using platform::Bytes;
using platform::CodecError;
using platform::ImageKind;
using platform::ImageProbe;
using platform::Jpeg;
using platform::Png;
using platform::RgbaImage;

namespace {

// Red follows x, green follows y and alpha follows both, so swapped axes, channels or rows would
// break the exact comparison in the round trip test.
RgbaImage Gradient(std::uint32_t w, std::uint32_t h) {
    RgbaImage image{w, h, Bytes(std::size_t{w} * h * 4)};
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = &image.Pixels[(std::size_t{y} * w + x) * 4];
            // Scales 0..w-1 onto 0..255: a width of 3 gives 0, 127, 255. The max keeps the divisor
            // at 1 for a one-pixel side, as with the height of the 3x1 case.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1u, w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1u, h - 1));
            p[2] = 0x40;
            // Alpha runs through 0 as well, so the round trip also proves that the colour under
            // fully transparent pixels is kept.
            p[3] = static_cast<std::uint8_t>((x + y) % 256);
        }
    }
    return image;
}

// A baseline JPEG of one flat colour, made with the same library the decoder uses.
Bytes FlatJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which already reports its
    // failures through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output with malloc and grows it as
    // needed. The caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. The quality comes after,
    // because this call would reset the quantisation tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row is passed
    // again since the image is one flat colour.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress has flushed the last bytes, so the
    // copy waits for it.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress releases the library's own memory but not this output buffer.
    std::free(buffer);
    return out;
}

TEST(PngTest, EncodeDecodeRoundTripIsExact) {
    // The large pairs swap width and height to catch a mix-up of the two. 3x1 covers a single row.
    for (auto [w, h] : {std::pair{2u, 2u}, {720u, 1280u}, {1280u, 720u}, {3u, 1u}}) {
        const RgbaImage image = Gradient(w, h);
        const Bytes png = Png::Encode(image);
        EXPECT_EQ(Png::Decode(png), image) << w << "x" << h;
        const auto header = ImageProbe::Probe(png);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->Kind, ImageKind::Png);
        EXPECT_EQ(header->Width, w);
        EXPECT_EQ(header->Height, h);
    }
}

TEST(PngTest, OtherColourTypesBecomeRgba) {
    // 2x1 8-bit greyscale: black, white.
    const Bytes grey{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                     0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                     0x08, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00,
                     0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0xF8, 0x0F, 0x00,
                     0x01, 0x02, 0x01, 0x00, 0x42, 0xBE, 0xBC, 0x68, 0x00, 0x00, 0x00, 0x00,
                     0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const RgbaImage image = Png::Decode(grey);
    EXPECT_EQ(image.Width, 2u);
    EXPECT_EQ(image.Height, 1u);
    // Each grey value is copied to red, green and blue, with alpha 255 as the source has none: 0
    // gives 0, 0, 0, 255.
    EXPECT_EQ(image.Pixels, (Bytes{0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST(PngTest, BadInputIsRefused) {
    Bytes png = Png::Encode(Gradient(64, 64));
    // The second argument limits the pixel count. The image has 4096 pixels, so a limit of 4095 is
    // one too few.
    EXPECT_THROW(Png::Decode(png, 64 * 64 - 1), CodecError);  // bound from the header
    EXPECT_THROW(Png::Decode(Bytes(png.begin(), png.begin() + png.size() / 2)), CodecError);
    // This changes png in place, so the limit and truncation checks above must run first.
    png[png.size() / 2] ^= 0xFF;  // damaged data (checksum)
    EXPECT_THROW(Png::Decode(png), CodecError);
    EXPECT_THROW(Png::Decode(Bytes{}), CodecError);
    // A 2x2 RGBA image needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_THROW(Png::Encode(RgbaImage{2, 2, Bytes(15)}), CodecError);
    EXPECT_THROW(Png::Encode(RgbaImage{0, 0, Bytes{}}), CodecError);
}

TEST(JpegTest, DecodesToRgbaAndCachesAsPng) {
    const Bytes jpeg = FlatJpeg(33, 17, 200, 30, 90);
    const auto header = ImageProbe::Probe(jpeg);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->Kind, ImageKind::Jpeg);
    EXPECT_EQ(header->Width, 33u);
    EXPECT_EQ(header->Height, 17u);

    const RgbaImage image = ImageProbe::Decode(jpeg);
    ASSERT_EQ(image.Width, 33u);
    ASSERT_EQ(image.Height, 17u);
    ASSERT_EQ(image.Pixels.size(), 33u * 17u * 4u);
    for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
        // JPEG is lossy, so the colours may be off by up to 4. Alpha is not stored in the file and
        // must be exactly 255.
        EXPECT_NEAR(image.Pixels[i], 200, 4);
        EXPECT_NEAR(image.Pixels[i + 1], 30, 4);
        EXPECT_NEAR(image.Pixels[i + 2], 90, 4);
        EXPECT_EQ(image.Pixels[i + 3], 255);
    }
    // The rule for downloads: whatever the server sent is stored as PNG.
    EXPECT_EQ(Png::Decode(Png::Encode(image)), image);
}

TEST(JpegTest, BadInputIsRefused) {
    const Bytes jpeg = FlatJpeg(64, 64, 1, 2, 3);
    EXPECT_THROW(Jpeg::Decode(jpeg, 64 * 64 - 1), CodecError);
    EXPECT_THROW(Jpeg::Decode(Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)), CodecError);
    // These are the start-of-image marker and the first byte of a next marker, with no frame
    // header to give a size.
    EXPECT_THROW(Jpeg::Decode(Bytes{0xFF, 0xD8, 0xFF}), CodecError);
    EXPECT_THROW(Jpeg::Decode(Bytes{}), CodecError);
    // An unknown format makes Decode throw, while Probe reports it as no value.
    EXPECT_THROW(ImageProbe::Decode(platform::Bytes{'G', 'I', 'F', '8', '9', 'a'}), CodecError);
    EXPECT_FALSE(ImageProbe::Probe(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}).has_value());
    // Six bytes end before the frame header that holds the width and height, so the probe has no
    // size to return.
    EXPECT_FALSE(ImageProbe::Probe(Bytes(jpeg.begin(), jpeg.begin() + 6)).has_value());
}

}  // namespace
