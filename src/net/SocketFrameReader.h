// Cuts a received byte stream into frames: one growing buffer per connection, frames delivered in
// arrival order with their bodies inflated. It reads either direction's format (the client reads
// server frames, the local server reads client frames).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "net/SocketFrame.h"

namespace Orvex::Net {

class SocketFrameReader {
public:
    enum class Format {
        ServerFrames,  // 7-byte header, signed 32-bit length
        ClientFrames,  // 5-byte header, unsigned 16-bit length
    };
    using FrameHandler = std::function<void(SocketFrame::Frame&&)>;

    static constexpr std::size_t InitialCapacity = 128;

    // maxBody bounds a frame's length field and its inflated body alike.
    explicit SocketFrameReader(Format format, std::size_t maxBody = SocketFrame::DefaultMaxBody);

    // Where the next receive may write: the free part of the buffer, never empty.
    std::span<std::uint8_t> FreeSpace();
    // Takes n freshly received bytes (written into FreeSpace()) and hands every complete frame to
    // onFrame, in order. Throws SocketFrameError on a bad flag, a negative or too large length, or a
    // body that does not inflate; the reader must then not be fed further until Reset().
    void Commit(std::size_t n, const FrameHandler& onFrame);
    // Drops buffered bytes (a new connection); the buffer keeps its size.
    void Reset() { Buffered_ = 0; }

    std::size_t Buffered() const { return Buffered_; }
    std::size_t Capacity() const { return Buffer_.size(); }
    std::size_t MaxBody() const { return MaxBody_; }

private:
    // Delivers the frame at p if complete and returns its size; else returns 0 and, once its header
    // is in, sets needed to the frame's full size.
    std::size_t ParseOne(const std::uint8_t* p, std::size_t available, const FrameHandler& onFrame,
                         std::size_t& needed) const;

    Format Format_;
    std::size_t HeaderSize_;
    std::size_t MaxBody_;
    Bytes Buffer_;              // grows to exactly the largest frame seen, never shrinks
    std::size_t Buffered_ = 0;  // received bytes at the front of Buffer_ not yet consumed
};

}  // namespace Orvex::Net
