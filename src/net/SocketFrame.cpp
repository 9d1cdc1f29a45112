/*
 * Builds whole frames in both directions and wraps the raw DEFLATE codec. Each encoder first
 * settles the body, compressed or not, then checks its size, and only then allocates the frame and
 * writes header and body. The length field thus counts the bytes actually sent, not the original
 * ones.
 */
#include "net/SocketFrame.h"

#include <algorithm>
#include <cstring>

#include "net/SocketFrameError.h"
#include "platform/io/CodecError.h"
#include "platform/io/Deflate.h"

namespace Orvex::Net::SocketFrame {

namespace {

void PutHeader(std::uint8_t* p, bool deflated, std::uint8_t cmd) {
    p[0] = deflated ? FlagDeflated : FlagPlain;
    p[1] = cmd;
}

}  // namespace

Bytes Deflate(std::span<const std::uint8_t> data) {
    return platform::Deflate::Compress(data);
}

// Turns the codec's error into SocketFrameError, so a reader's caller meets one error type for
// every broken frame.
Bytes Inflate(std::span<const std::uint8_t> data, std::size_t maxSize) {
    try {
        return platform::Deflate::Inflate(data, maxSize);
    } catch (const platform::CodecError& e) {
        throw SocketFrameError(std::string("body does not inflate: ") + e.what());
    }
}

// The length goes low byte first: 300 (0x012C) is written as 2C 01. Higher bits are dropped, so
// the size must be checked beforehand.
void WriteClientHeader(std::uint8_t* frame, bool deflated, std::uint8_t cmd, std::uint8_t rpcId,
                       std::size_t bodySize) {
    PutHeader(frame, deflated, cmd);
    frame[2] = static_cast<std::uint8_t>(bodySize);
    frame[3] = static_cast<std::uint8_t>(bodySize >> 8);
    frame[4] = rpcId;
}

Bytes EncodeClientFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body) {
    Bytes deflated;
    const bool compress = body.size() > CompressOver;
    if (compress) {
        deflated = Deflate(body);
        // body now views deflated, which is why that vector is declared outside this block.
        body = deflated;
    }
    // Checked after compression: a 100000-byte body passes if it deflates to 65535 bytes or less.
    if (body.size() > MaxClientBody)
        throw std::invalid_argument(TooLongText);
    Bytes frame(ClientHeaderSize + body.size());
    WriteClientHeader(frame.data(), compress, cmd, rpcId, body.size());
    if (!body.empty())
        std::memcpy(frame.data() + ClientHeaderSize, body.data(), body.size());
    return frame;
}

Bytes EncodeServerFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body,
                        std::size_t compressOver) {
    Bytes deflated;
    // Strictly greater, so even with a limit of 0 an empty body stays plain; the reader rejects a
    // deflated frame without a body.
    const bool compress = body.size() > compressOver;
    if (compress) {
        deflated = Deflate(body);
        body = deflated;
    }
    // The reader takes the length as signed, so a larger one would arrive negative.
    if (body.size() > 0x7fffffffu)
        throw std::invalid_argument("server frame body over 2 GiB");
    const auto n = static_cast<std::uint32_t>(body.size());
    Bytes frame(ServerHeaderSize + body.size());
    PutHeader(frame.data(), compress, cmd);
    for (int i = 0; i < 4; ++i)
        frame[2 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    frame[6] = rpcId;
    if (!body.empty())
        std::memcpy(frame.data() + ServerHeaderSize, body.data(), body.size());
    return frame;
}

}  // namespace Orvex::Net::SocketFrame
