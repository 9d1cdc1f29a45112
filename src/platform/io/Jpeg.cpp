#include "platform/io/Jpeg.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <string>

#include "platform/io/CodecError.h"

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr Base;  // first, so the library's pointer converts back
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool Truncated;  // the data ended before the picture did
};

void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Warnings are ignored (many pictures in use carry harmless ones) except the premature end of the
// data, where the library pads the rest of the picture with grey.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(info->err)->Truncated = true;
}

// The decoding with setjmp lives apart from anything with a destructor.
bool DecodeInto(ByteView jpeg, std::uint64_t maxPixels, RgbaImage& out, std::string& error) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.emit_message = OnMessage;
    if (setjmp(errors.Jump)) {
        error = errors.Message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    const std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
    if (pixels > maxPixels) {
        error = "JPEG of " + std::to_string(info.image_width) + "x" +
                std::to_string(info.image_height) + " pixels exceeds the bound of " +
                std::to_string(maxPixels);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.Width = info.output_width;
    out.Height = info.output_height;
    out.Pixels.assign(std::size_t{out.Width} * out.Height * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Pixels.data() + std::size_t{info.output_scanline} * out.Width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    const bool truncated = errors.Truncated;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (truncated) {
        error = "truncated JPEG data";
        return false;
    }
    if (cmyk) {
        // Adobe CMYK is stored inverted: the channel values are already 255 - ink.
        for (std::size_t i = 0; i < out.Pixels.size(); i += 4) {
            const unsigned k = out.Pixels[i + 3];
            for (int c = 0; c < 3; ++c)
                out.Pixels[i + c] = static_cast<std::uint8_t>(out.Pixels[i + c] * k / 255);
            out.Pixels[i + 3] = 255;
        }
    }
    return true;
}

}  // namespace

RgbaImage Jpeg::Decode(ByteView jpeg, std::uint64_t maxPixels) {
    if (jpeg.empty())
        throw CodecError("not a readable JPEG: no data");
    RgbaImage out;
    std::string error;
    if (!DecodeInto(jpeg, maxPixels, out, error))
        throw CodecError("not a readable JPEG: " + error);
    return out;
}

}  // namespace platform
