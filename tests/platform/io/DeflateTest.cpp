/*
 * Exercises Deflate's raw streams: round trips at several levels, a stream from elsewhere, the
 * output bound and damaged input. Compress and Inflate are static and share no state here; Inflate
 * takes the most bytes it may produce and raises CodecError for anything it refuses.
 */
#include "platform/io/Deflate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/CodecError.h"

using platform::Bytes;
using platform::CodecError;
using platform::Deflate;

namespace {

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(DeflateTest, RoundTripsAtEveryLevelAndSize) {
    Bytes large;
    for (std::uint32_t i = 0; i < 300000; ++i)
        large.push_back(static_cast<std::uint8_t>((i * 7919) % 251 ^ (i >> 9)));
    for (const Bytes& data : {Bytes{}, Text("x"), Text(std::string(200000, 'a')), large}) {
        // -1 is zlib's default level and 0 stores without compressing; 10 is past the highest
        // level.
        for (int level : {-1, 0, 1, 9}) {
            const Bytes packed = Deflate::Compress(data, level);
            // The bound equals the size, so it is inclusive, and for empty data it is 0.
            EXPECT_EQ(Deflate::Inflate(packed, data.size()), data)
                << data.size() << " level " << level;
        }
    }
    EXPECT_THROW(Deflate::Compress(Text("x"), 10), CodecError);
}

TEST(DeflateTest, ReadsRawStreamsOfOtherCompressors) {
    // "hello hello hello" raw-deflated (window bits -15) by another zlib user; no header, no checksum.
    const Bytes packed{0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57, 0xC8, 0x40, 0x90, 0x00};
    EXPECT_EQ(Deflate::Inflate(packed, 100), Text("hello hello hello"));
}

TEST(DeflateTest, InflateBoundIsEnforced) {
    const Bytes data(100000, 'z');
    const Bytes packed = Deflate::Compress(data);
    EXPECT_EQ(Deflate::Inflate(packed, data.size()).size(), data.size());  // exactly at the bound
    try {
        // One below the 100000 bytes packed, which is the 99999 in the message.
        Deflate::Inflate(packed, data.size() - 1);
        FAIL() << "bound ignored";
    } catch (const CodecError& e) {
        EXPECT_STREQ(e.what(), "inflated data exceeds the bound of 99999 bytes");
    }
    // A small bomb: a few kilobytes that would inflate to a gigabyte stop at the bound.
    const Bytes bomb = Deflate::Compress(Bytes(64 << 20, 0), 9);
    EXPECT_THROW(Deflate::Inflate(bomb, 1 << 20), CodecError);
    EXPECT_THROW(Deflate::Inflate(Deflate::Compress(Text("a")), 0), CodecError);
    EXPECT_TRUE(Deflate::Inflate(Deflate::Compress(Bytes{}), 0).empty());
}

TEST(DeflateTest, DamagedTruncatedAndTrailingInputIsRefused) {
    const Bytes packed = Deflate::Compress(Text(std::string(5000, 'q') + "tail"));
    const Bytes truncated(packed.begin(), packed.end() - 3);
    // A byte after the end of a complete stream is an error too, so the input must be used up
    // exactly. Empty input is refused as well, although packed empty data inflates to nothing.
    Bytes trailing = packed;
    trailing.push_back(0);
    for (const Bytes& bad :
         {Bytes{}, truncated, trailing, Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Text("not deflate")}) {
        EXPECT_THROW(Deflate::Inflate(bad, 1 << 20), CodecError) << bad.size();
    }
    // A zlib-wrapped stream is not raw deflate.
    const Bytes wrapped{0x78, 0x9C, 0x63, 0x60, 0xF8, 0x0F, 0x00, 0x01, 0x02, 0x01, 0x00};
    EXPECT_THROW(Deflate::Inflate(wrapped, 100), CodecError);
}

}  // namespace
