/*
 * Compresses and expands raw DEFLATE data in memory through zlib, feeding input and growing the
 * output by at most 64 KiB per call, which fits zlib's unsigned int counters. Compress ends when
 * zlib reports the end of the stream. Inflate also checks an output bound on each pass and demands
 * that the input ends with the stream.
 */
#include "platform/io/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/io/CodecError.h"

namespace platform {

namespace {

constexpr int RawWindowBits = -15;
constexpr std::size_t Step = 1 << 16;  // bytes fed or produced per zlib call

std::string ZlibText(const z_stream& stream, int code) {
    return stream.msg ? std::string(stream.msg) : "zlib code " + std::to_string(code);
}

}  // namespace

Bytes Deflate::Compress(ByteView data, int level) {
    if (level < -1 || level > 9)
        throw CodecError("deflate level must be -1 to 9, not " + std::to_string(level));
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, RawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CodecError("deflate could not start");
    }
    Bytes out;
    std::size_t in = 0;
    int code = Z_OK;
    do {
        const std::size_t feed = std::min(Step, data.size() - in);
        stream.next_in = const_cast<Bytef*>(data.data() + in);
        stream.avail_in = static_cast<uInt>(feed);
        in += feed;
        // Z_FINISH goes with the last piece; empty input gets it on the first pass and still
        // yields a complete stream.
        const int flush = in == data.size() ? Z_FINISH : Z_NO_FLUSH;
        // Runs until zlib leaves output space unused: only then has it taken the whole piece, and
        // next_in may be pointed at the next one.
        do {
            const std::size_t used = out.size();
            out.resize(used + Step);
            stream.next_out = out.data() + used;
            stream.avail_out = static_cast<uInt>(Step);
            code = deflate(&stream, flush);
            out.resize(used + Step - stream.avail_out);
            if (code == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw CodecError("deflate failed: " + ZlibText(stream, code));
            }
        } while (stream.avail_out == 0);
    } while (code != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

Bytes Deflate::Inflate(ByteView data, std::size_t maxOutputBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, RawWindowBits) != Z_OK)
        throw CodecError("inflate could not start");
    // Frees the zlib state on every exit, the throws below included.
    struct End {
        z_stream* s;
        ~End() { inflateEnd(s); }
    } end{&stream};

    Bytes out;
    std::size_t in = 0;
    for (;;) {
        // New input is attached only once the old piece is used up, since a full output buffer can
        // leave part of it unread.
        if (stream.avail_in == 0 && in < data.size()) {
            const std::size_t feed = std::min(Step, data.size() - in);
            stream.next_in = const_cast<Bytef*>(data.data() + in);
            stream.avail_in = static_cast<uInt>(feed);
            in += feed;
        }
        // Room for one byte past the bound, so an over-long stream is caught without growing further.
        const std::size_t left = maxOutputBytes - out.size();
        // out never holds more than the bound here, so left cannot wrap. With a bound of 100 the
        // first pass gets 101 bytes of room: 100 bytes of output are accepted, a 101st raises the
        // error.
        const std::size_t room = left >= Step ? Step : left + 1;
        const std::size_t used = out.size();
        out.resize(used + room);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(room);
        const int code = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + room - stream.avail_out);
        if (out.size() > maxOutputBytes) {
            throw CodecError("inflated data exceeds the bound of " +
                             std::to_string(maxOutputBytes) + " bytes");
        }
        if (code == Z_STREAM_END)
            break;
        if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR) {
            throw CodecError("damaged deflate stream: " + ZlibText(stream, code));
        }
        // Z_BUF_ERROR by itself only says that no progress was possible; with no input left to
        // feed, the stream was cut off. Empty input ends here too.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && in == data.size()) {
            throw CodecError("truncated deflate stream");
        }
    }
    // Bytes may be left in the current piece or not yet fed, so both are checked.
    if (stream.avail_in != 0 || in != data.size()) {
        throw CodecError("trailing bytes after the deflate stream");
    }
    return out;
}

}  // namespace platform
