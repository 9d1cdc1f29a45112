#include "net/SocketFrame.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "net/SocketFrameError.h"

namespace Orvex::Net::SocketFrame {

namespace {

constexpr int RawWindowBits = -15;  // negative: raw DEFLATE, no zlib header or checksum

void PutHeader(std::uint8_t* p, bool deflated, std::uint8_t cmd) {
    p[0] = deflated ? FlagDeflated : FlagPlain;
    p[1] = cmd;
}

}  // namespace

Bytes Deflate(std::span<const std::uint8_t> data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);  // the bound guarantees one call suffices
    const std::size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(produced);
    return out;
}

Bytes Inflate(std::span<const std::uint8_t> data, std::size_t maxSize) {
    z_stream zs{};
    if (inflateInit2(&zs, RawWindowBits) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    Bytes out(std::min<std::size_t>(maxSize, std::max<std::size_t>(data.size() * 4, 256)));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (true) {
        if (zs.total_out == out.size()) {
            if (out.size() >= maxSize) {
                // Full at the bound: fine only if the stream ends exactly here.
                std::uint8_t probe;
                zs.next_out = &probe;
                zs.avail_out = 1;
                rc = inflate(&zs, Z_NO_FLUSH);
                if (rc == Z_STREAM_END && zs.avail_out == 1) break;
                inflateEnd(&zs);
                throw SocketFrameError("inflated body over the bound " + std::to_string(maxSize));
            }
            out.resize(std::min(maxSize, out.size() * 2));
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out before the stream ended
    }
    const std::size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) throw SocketFrameError("body does not inflate");
    out.resize(produced);
    return out;
}

Bytes EncodeClientFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body) {
    Bytes deflated;
    const bool compress = body.size() > CompressOver;
    if (compress) {
        deflated = Deflate(body);
        body = deflated;
    }
    if (body.size() > MaxClientBody) throw std::invalid_argument(TooLongText);
    Bytes frame(ClientHeaderSize + body.size());
    PutHeader(frame.data(), compress, cmd);
    frame[2] = static_cast<std::uint8_t>(body.size());
    frame[3] = static_cast<std::uint8_t>(body.size() >> 8);
    frame[4] = rpcId;
    if (!body.empty()) std::memcpy(frame.data() + ClientHeaderSize, body.data(), body.size());
    return frame;
}

Bytes EncodeServerFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body,
                        std::size_t compressOver) {
    Bytes deflated;
    const bool compress = body.size() > compressOver;
    if (compress) {
        deflated = Deflate(body);
        body = deflated;
    }
    if (body.size() > 0x7fffffffu) throw std::invalid_argument("server frame body over 2 GiB");
    const auto n = static_cast<std::uint32_t>(body.size());
    Bytes frame(ServerHeaderSize + body.size());
    PutHeader(frame.data(), compress, cmd);
    for (int i = 0; i < 4; ++i) frame[2 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    frame[6] = rpcId;
    if (!body.empty()) std::memcpy(frame.data() + ServerHeaderSize, body.data(), body.size());
    return frame;
}

}  // namespace Orvex::Net::SocketFrame
