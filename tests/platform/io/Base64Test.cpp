/*
 * Checks Base64 in both directions against known pairs, and checks that malformed text raises
 * CodecError.
 */
#include "platform/io/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/CodecError.h"

using platform::Base64;
using platform::Bytes;

namespace {

TEST(Base64Test, Rfc4648VectorsRoundTrip) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const Bytes decoded = Base64::Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
    // 256 bytes leave one over after groups of three, so this also ends in padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    // These bits split into 62, 63 and 60, which reaches both '+' and '/'.
    EXPECT_EQ(Base64::Encode(Bytes{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, StrictDecodeRefusesMalformedText) {
    // "Zh==" has leftover bits that are not zero; only "Zg==" is accepted for "f". '-' and '_'
    // belong to the URL alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9-",
                            "Zm9_", "Zh==", "Zm9=v", "Zm8A=", "Zm9vYg=a"}) {
        EXPECT_THROW(Base64::Decode(bad), platform::CodecError) << bad;
    }
    try {
        // Positions count from zero, so '*' is at 4.
        Base64::Decode("Zm9v*A==");
        FAIL() << "accepted";
    } catch (const platform::CodecError& e) {
        EXPECT_STREQ(e.what(), "invalid Base64: character outside the alphabet at position 4");
    }
}

}  // namespace
