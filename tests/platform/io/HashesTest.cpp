/*
 * Checks the hash helpers against fixed digests and the random source by its length and variation.
 * Digests are compared as hex text, so the hashing and the hex conversion are tested together.
 * HmacSha256 returns raw bytes, so its results pass through ToHex first.
 */
#include "platform/io/Hashes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/SecureRandom.h"

using platform::Hashes;

namespace {

TEST(HashesTest, KnownVectors) {
    EXPECT_EQ(Hashes::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hashes::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The second argument switches the hex digits to upper case, while the digest stays the same.
    EXPECT_EQ(Hashes::Md5Hex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Hashes::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Hashes::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hashes::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hashes::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231 test case 2.
    EXPECT_EQ(Hashes::ToHex(Hashes::HmacSha256(platform::AsBytes("Jefe"),
                                               platform::AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Hashes::ToHex(Hashes::HmacSha256({}, {})),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // Bytes and text forms agree, including bytes above 127.
    const std::string text("\xE5\x90\x8D\x00", 4);
    // The explicit length 4 keeps the trailing zero byte in the string, so a text overload that
    // stopped at a zero would give a different digest.
    EXPECT_EQ(Hashes::Md5Hex(text), Hashes::Md5Hex(platform::Bytes{0xE5, 0x90, 0x8D, 0x00}));
}

TEST(SecureRandomTest, FillsTheRequestedCount) {
    EXPECT_EQ(platform::SecureRandom::GetBytes(0).size(), 0u);
    const platform::Bytes a = platform::SecureRandom::GetBytes(32);
    const platform::Bytes b = platform::SecureRandom::GetBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two independent 32-byte draws match with a chance of 1 in 2^256, so equal buffers mean the
    // source repeats itself.
    EXPECT_NE(a, b);
}

}  // namespace
