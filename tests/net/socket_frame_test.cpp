// Frame formats of both directions, raw DEFLATE and the stream reader, without sockets.
#include <gtest/gtest.h>

#include <random>

#include "net/SocketFrame.h"
#include "net/SocketFrameError.h"
#include "net/SocketFrameReader.h"

using namespace Orvex::Net;
namespace SF = Orvex::Net::SocketFrame;

namespace {

Bytes Repeated(std::size_t n, std::uint8_t b = 'x') {
    return Bytes(n, b);
}

// The fixed default seed makes equal calls return equal bytes, so a test can call Random(3000)
// once for the frame and again for the expected body.
Bytes Random(std::size_t n, unsigned seed = 7) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(gen());
    return b;
}

// Feeds bytes in chunks of `chunk` and collects the frames.
std::vector<SF::Frame> Feed(SocketFrameReader& reader, const Bytes& stream, std::size_t chunk) {
    std::vector<SF::Frame> frames;
    std::size_t at = 0;
    while (at < stream.size()) {
        // The space is asked for anew each round, because a Commit can consume frames or grow the
        // buffer and leave an older span stale.
        auto space = reader.FreeSpace();
        // The smallest of the three limits wins, so a chunk of 1 << 20 means as much as the reader
        // has room for. The loop ends only if the reader offers at least one byte each round,
        // since n = 0 would leave `at` where it is.
        const std::size_t n = std::min({chunk, space.size(), stream.size() - at});
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, space.begin());
        reader.Commit(n, [&](SF::Frame&& f) { frames.push_back(std::move(f)); });
        at += n;
    }
    return frames;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// The client header is five bytes: flag, command, two length bytes and the RPC id. The cases sit
// on both sides of the threshold: 1000 bytes still go out raw with 0x20, 1001 are deflated and
// marked 0x21.
TEST(SocketFrame, ClientFrameHeaderAndCompressionThreshold) {
    struct Case {
        std::size_t size;
        std::uint8_t flag;
    } cases[] = {{0, 0x20}, {1, 0x20}, {1000, 0x20}, {1001, 0x21}, {5000, 0x21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes body = Repeated(c.size);
        const Bytes frame = SF::EncodeClientFrame(42, 7, body);
        ASSERT_GE(frame.size(), 5u);
        EXPECT_EQ(frame[0], c.flag);
        EXPECT_EQ(frame[1], 42);
        EXPECT_EQ(frame[4], 7);
        // The low byte comes first: a raw body of 1000 is written as 0xE8, 0x03, and 232 + 3 * 256
        // gives 1000 again.
        const std::size_t len = frame[2] | (frame[3] << 8);
        // The length counts the body as sent, so for a deflated frame it is the packed size and
        // not c.size.
        EXPECT_EQ(len, frame.size() - 5);
        const Bytes sent(frame.begin() + 5, frame.end());
        if (c.flag == 0x20) {
            EXPECT_EQ(sent, body);
        } else {
            EXPECT_LT(len, c.size);
            EXPECT_EQ(SF::Inflate(sent, 1 << 20), body);
        }
    }
}

TEST(SocketFrame, ClientBodyLimitAppliesAfterCompression) {
    // 70000 compressible bytes deflate far below 65536 and go out.
    EXPECT_NO_THROW(SF::EncodeClientFrame(1, 1, Repeated(70000)));
    // Random bytes do not shrink: still at least 65536, refused with the protocol's text.
    try {
        // The client length field has two bytes and cannot express more than 65535. The call is
        // caught by hand because the message is compared too, not just the exception type.
        SF::EncodeClientFrame(1, 1, Random(70000));
        FAIL() << "expected a throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TCP包长度太大了");
    }
}

// The server header is seven bytes: the length takes four, low byte first, which moves the RPC id
// from index 4 to index 6. A body of 3 therefore gives 3, 0, 0, 0 and then the id.
TEST(SocketFrame, ServerFrameHeader) {
    const Bytes frame = SF::EncodeServerFrame(200, 0, Repeated(3, 'a'));
    EXPECT_EQ(frame, (Bytes{0x20, 200, 3, 0, 0, 0, 0, 'a', 'a', 'a'}));
    const Bytes big = SF::EncodeServerFrame(2, 9, Repeated(5000));
    EXPECT_EQ(big[0], 0x21);
    EXPECT_EQ(big[6], 9);
}

TEST(SocketFrame, InflateRejectsGarbageTruncationAndBombs) {
    const Bytes body = Repeated(100000);
    const Bytes packed = SF::Deflate(body);
    EXPECT_EQ(SF::Inflate(packed, body.size()), body);  // exactly at the bound is fine
    // One byte less than the real size must throw and not return a shortened body.
    EXPECT_THROW(SF::Inflate(packed, body.size() - 1), SocketFrameError);
    // Ten bytes cut the stream off before its final block ends, so running out of input has to
    // count as an error even though nothing read so far was malformed.
    EXPECT_THROW(SF::Inflate(Bytes(packed.begin(), packed.begin() + 10), 1 << 20),
                 SocketFrameError);
    // The low three bits of 0xff announce a final block of type 3, which DEFLATE reserves, so
    // decoding fails at the very first block.
    EXPECT_THROW(SF::Inflate(Bytes{0xff, 0xff, 0xff}, 1 << 20), SocketFrameError);
}

TEST(SocketFrameReader, ReassemblesAtEveryChunkSize) {
    const Bytes stream = Concat(
        {SF::EncodeServerFrame(5, 1, Repeated(10, 'p')), SF::EncodeServerFrame(6, 0, {}),
         SF::EncodeServerFrame(7, 3, Random(3000)), SF::EncodeServerFrame(8, 4, Repeated(20))});
    // The sizes are picked around the seven-byte header: 1 and 2 split it several times, 6 leaves
    // it one byte short, 7 completes it exactly, and the last one offers the whole stream at once.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{6}, std::size_t{7},
                              std::size_t{64}, stream.size()}) {
        SCOPED_TRACE(chunk);
        SocketFrameReader reader(SocketFrameReader::Format::ServerFrames);
        const auto frames = Feed(reader, stream, chunk);
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[0].Cmd, 5);
        EXPECT_EQ(frames[0].RpcId, 1);
        EXPECT_EQ(*frames[0].Body, Repeated(10, 'p'));
        EXPECT_EQ(frames[1].Cmd, 6);
        EXPECT_FALSE(frames[1].Body.has_value());  // length 0: no body at all
        EXPECT_EQ(*frames[2].Body, Random(3000));
        EXPECT_EQ(frames[3].RpcId, 4);
        EXPECT_EQ(*frames[3].Body, Repeated(20));  // deflated on the wire, inflated here
        // Nothing may be left over: the last frame is consumed to its final byte.
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(SocketFrameReader, PartialFrameStaysBufferedAndBufferGrowsToExactSize) {
    SocketFrameReader reader(SocketFrameReader::Format::ServerFrames);
    // A threshold far above the body size keeps the body raw, so the frame is exactly 7 + 5000 =
    // 5007 bytes and the capacity checks below can name that number.
    const Bytes big = SF::EncodeServerFrame(2, 2, Random(5000), /*compressOver=*/1u << 30);
    const Bytes stream = Concat({SF::EncodeServerFrame(1, 1, Repeated(4)), big});
    // The first frame and 100 bytes of the second in one read.
    auto frames = Feed(reader, Bytes(stream.begin(), stream.begin() + 11 + 100), 1 << 20);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(reader.Buffered(), 100u);
    // The header is among the 100 buffered bytes, so the reader already knows the full frame size
    // and has made room for all of it before the rest arrives.
    EXPECT_EQ(reader.Capacity(), 5007u);
    // Offset 111 is the 11 bytes of the first frame (7 + 4) plus the 100 already fed. The same
    // reader must carry on from its buffered part.
    frames = Feed(reader, Bytes(stream.begin() + 111, stream.end()), 1 << 20);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Body->size(), 5000u);
    EXPECT_EQ(reader.Capacity(), 5007u);  // never shrinks, never grew further
}

TEST(SocketFrameReader, RejectsBrokenStreams) {
    // Builds a server header by hand, so that flag and length can contradict the bytes that
    // follow. The length goes out low byte first: 1025 becomes 1, 4, 0, 0 and -1 becomes four 0xff
    // bytes.
    auto header = [](std::uint8_t flag, std::int32_t len) {
        const auto u = static_cast<std::uint32_t>(len);
        return Bytes{flag,
                     1,
                     static_cast<std::uint8_t>(u),
                     static_cast<std::uint8_t>(u >> 8),
                     static_cast<std::uint8_t>(u >> 16),
                     static_cast<std::uint8_t>(u >> 24),
                     1};
    };
    struct Case {
        const char* name;
        Bytes stream;
        const char* message;  // prefix of the error text
    } cases[] = {
        {"bad flag", header(0x41, 0), "protocol error: 65"},
        {"negative length", header(0x20, -1), "negative frame length"},
        {"over the bound", header(0x20, 1025), "frame length 1025 over the bound 1024"},
        {"deflated without body", header(0x21, 0), "compressed frame without a body"},
        {"deflated garbage", Concat({header(0x21, 2), Bytes{0xff, 0xff}}), "body does not inflate"},
        {"inflates over the bound",
         Concat({header(0x21, static_cast<std::int32_t>(SF::Deflate(Repeated(2000)).size())),
                 SF::Deflate(Repeated(2000))}),
         "body does not inflate: inflated data exceeds the bound of 1024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bound of 1024 is checked twice: against the length in the header, and against the
        // inflated size. The last case passes the first check, as 2000 equal bytes pack far below
        // 1024, and fails the second.
        SocketFrameReader reader(SocketFrameReader::Format::ServerFrames, 1024);
        std::vector<SF::Frame> frames;
        try {
            frames = Feed(reader, c.stream, 1 << 20);
            ADD_FAILURE() << "expected a throw";
        } catch (const SocketFrameError& e) {
            // rfind with position 0 can match only at the start, so this compares a prefix and
            // leaves the rest of the text free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_TRUE(frames.empty());
    }
}

TEST(SocketFrameReader, ReadsClientFrames) {
    const Bytes stream =
        Concat({SF::EncodeClientFrame(0, 9, {}), SF::EncodeClientFrame(3, 4, Repeated(2000))});
    SocketFrameReader reader(SocketFrameReader::Format::ClientFrames);
    // Chunks of three split each five-byte client header over at least two commits. The second
    // body is over 1000 bytes, so it travels deflated and the reader has to inflate it.
    const auto frames = Feed(reader, stream, 3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Cmd, 0);
    EXPECT_EQ(frames[0].RpcId, 9);
    EXPECT_FALSE(frames[0].Body);
    EXPECT_EQ(frames[1].Cmd, 3);
    EXPECT_EQ(*frames[1].Body, Repeated(2000));
}
