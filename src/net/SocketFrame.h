// The frame formats of the game-server socket, shared by the client and the local server: a 5-byte
// header with a 16-bit length from client to server, a 7-byte header with a signed 32-bit length back,
// both little-endian, with raw DEFLATE bodies flagged '!'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvex::Net {

using Bytes = std::vector<std::uint8_t>;

namespace SocketFrame {

inline constexpr std::uint8_t FlagPlain = 0x20;      // ' '
inline constexpr std::uint8_t FlagDeflated = 0x21;   // '!'
inline constexpr std::size_t ClientHeaderSize = 5;   // flag, cmd, u16 length, rpc id
inline constexpr std::size_t ServerHeaderSize = 7;   // flag, cmd, i32 length, rpc id
inline constexpr std::size_t CompressOver = 1000;    // bodies longer than this are deflated
inline constexpr std::size_t MaxClientBody = 65535;  // the 16-bit length field
// The protocol itself sets no bound on a server frame; this is the default of the setting that does,
// for its length and its inflated size alike (counted while inflating). The largest body a server
// sends, a character record, fits many times over.
inline constexpr std::size_t DefaultMaxBody = 16u * 1024u * 1024u;

// Text of the error raised when a client body does not fit the 16-bit length, kept byte for byte.
inline constexpr const char* TooLongText = "TCP包长度太大了";

// One decoded frame: its body is none when the frame carried no bytes.
struct Frame {
    std::uint8_t Cmd = 0;
    std::uint8_t RpcId = 0;
    std::optional<Bytes> Body;
};

// Raw DEFLATE (RFC 1951: no zlib header, no checksum).
Bytes Deflate(std::span<const std::uint8_t> data);
// Inflates one whole raw DEFLATE stream; throws SocketFrameError when it is damaged, truncated,
// followed by other bytes, or would grow past maxSize bytes (a small hostile body cannot claim
// unbounded memory).
Bytes Inflate(std::span<const std::uint8_t> data, std::size_t maxSize);

// Writes a client frame's header for a body of bodySize bytes (at most MaxClientBody) into the
// first ClientHeaderSize bytes of frame, for a caller that writes the body behind it in place.
void WriteClientHeader(std::uint8_t* frame, bool deflated, std::uint8_t cmd, std::uint8_t rpcId,
                       std::size_t bodySize);
// A client frame ready to send: the body is deflated when over 1000 bytes; throws
// std::invalid_argument(TooLongText) when it is still 65536 bytes or more.
Bytes EncodeClientFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body);
// A server frame: the body is deflated when over compressOver bytes.
Bytes EncodeServerFrame(std::uint8_t cmd, std::uint8_t rpcId, std::span<const std::uint8_t> body,
                        std::size_t compressOver = CompressOver);

}  // namespace SocketFrame

}  // namespace Orvex::Net
