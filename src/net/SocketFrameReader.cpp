/*
 * Turns received bytes into frames without losing a partial one between receives. The caller
 * writes into FreeSpace, then calls Commit with the count; Commit runs ParseOne over the buffered
 * bytes until one frame is incomplete, then moves the rest to the front. Buffered_ marks where the
 * next receive continues.
 */
#include "net/SocketFrameReader.h"

#include <cstring>
#include <string>

#include "net/SocketFrameError.h"

namespace Orvex::Net {

namespace {

// Client lengths cannot be negative. Server lengths are assembled unsigned, then read as signed:
// FF FF FF FF becomes -1, which ParseOne refuses.
std::int64_t ReadLength(const std::uint8_t* p, SocketFrameReader::Format format) {
    if (format == SocketFrameReader::Format::ClientFrames)
        return static_cast<std::int64_t>(p[0] | (p[1] << 8));
    const std::uint32_t u =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

}  // namespace

SocketFrameReader::SocketFrameReader(Format format, std::size_t maxBody)
    : Format_(format),
      HeaderSize_(format == Format::ServerFrames ? SocketFrame::ServerHeaderSize
                                                 : SocketFrame::ClientHeaderSize),
      MaxBody_(maxBody),
      Buffer_(InitialCapacity) {}

// The span is good only until the buffer next grows, here or in Commit, so fetch it anew for each
// receive.
std::span<std::uint8_t> SocketFrameReader::FreeSpace() {
    if (Buffered_ == Buffer_.size())
        Buffer_.resize(Buffer_.size() * 2);  // only reachable by misuse
    return {Buffer_.data() + Buffered_, Buffer_.size() - Buffered_};
}

void SocketFrameReader::Commit(std::size_t n, const FrameHandler& onFrame) {
    Buffered_ += n;
    std::size_t offset = 0;
    std::size_t needed = 0;
    // Nothing is examined below 5 bytes, the smallest header of either direction.
    while (Buffered_ - offset >= SocketFrame::ClientHeaderSize) {
        // With a 10-byte frame and 4 bytes of the next buffered, the first pass uses 10 and the
        // loop stops at 4. onFrame runs inside this loop and must not change the reader, since
        // offset and the pointer refer to its buffer.
        const std::size_t used =
            ParseOne(Buffer_.data() + offset, Buffered_ - offset, onFrame, needed);
        if (used == 0)
            break;
        offset += used;
    }
    // One move per receive, however many frames it held.
    if (offset > 0) {
        // memmove, because the two ranges may overlap.
        std::memmove(Buffer_.data(), Buffer_.data() + offset, Buffered_ - offset);
        Buffered_ -= offset;
    }
    // Room for exactly the incomplete frame, so the next receives can complete it.
    if (needed > Buffer_.size())
        Buffer_.resize(needed);
}

std::size_t SocketFrameReader::ParseOne(const std::uint8_t* p, std::size_t available,
                                        const FrameHandler& onFrame, std::size_t& needed) const {
    // The flag is tested before the header is complete, so a bad server stream fails at 5 bytes
    // instead of waiting for 7.
    const std::uint8_t flag = p[0];
    if (flag != SocketFrame::FlagPlain && flag != SocketFrame::FlagDeflated)
        throw SocketFrameError("protocol error: " + std::to_string(flag));
    if (available < HeaderSize_)
        return 0;

    const bool server = Format_ == Format::ServerFrames;
    const std::int64_t length = ReadLength(p + 2, Format_);
    // Must come before the unsigned comparison, where a negative length would turn into a huge
    // one.
    if (length < 0)
        throw SocketFrameError("negative frame length " + std::to_string(length));
    if (static_cast<std::uint64_t>(length) > MaxBody_)
        throw SocketFrameError("frame length " + std::to_string(length) + " over the bound " +
                               std::to_string(MaxBody_));

    const std::size_t total = HeaderSize_ + static_cast<std::size_t>(length);
    // A server length of 200 gives a total of 207; Commit then grows the initial 128-byte buffer
    // to 207.
    if (total > available) {
        needed = total;
        return 0;
    }

    SocketFrame::Frame frame;
    frame.Cmd = p[1];
    frame.RpcId = server ? p[6] : p[4];
    const std::span<const std::uint8_t> body(p + HeaderSize_, static_cast<std::size_t>(length));
    if (flag == SocketFrame::FlagDeflated) {
        if (body.empty())
            throw SocketFrameError("compressed frame without a body");
        // The length check bounded only the compressed bytes, so the limit is passed on for the
        // inflated size.
        frame.Body = SocketFrame::Inflate(body, MaxBody_);
    } else if (!body.empty()) {
        // Copied out, so the handler may keep the body after the buffer is moved or reused.
        frame.Body.emplace(body.begin(), body.end());
    }
    onFrame(std::move(frame));
    return total;
}

}  // namespace Orvex::Net
