#include "platform/storage/StorageCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "StorageFixture.h"
#include "platform/io/Hashes.h"
#include "platform/storage/Storage.h"
#include "support/CheckoutPaths.h"

using platform::Bytes;
using platform::StorageCipher;

namespace {

Bytes Filled(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + 31 * i);
    return b;
}

// The key of a store file must stay what the library's PBKDF2 gives, or files written by one build
// do not open in another. Lengths cross the hash's 64-byte block: a password of 64 bytes is the key
// as it is, one of 65 is hashed first; salt + 4 of 60 bytes spills the first round into a second block.
TEST(StorageCipher, DerivedKeysAreTheLibrarysPbkdf2) {
    struct Case {
        std::size_t password, salt;
        std::uint32_t iterations;
    };
    for (const Case c :
         {Case{1, 16, 1}, Case{11, 16, 2}, Case{0, 16, 3}, Case{55, 0, 10}, Case{64, 16, 100},
          Case{65, 59, 7}, Case{200, 60, 1000}, Case{63, 16, 4097}}) {
        const Bytes passwordBytes = Filled(c.password, static_cast<std::uint8_t>(c.iterations));
        const std::string password(passwordBytes.begin(), passwordBytes.end());
        const Bytes salt = Filled(c.salt, 7);
        StorageCipher::Key expected{};
        ASSERT_EQ(
            PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), static_cast<int>(c.iterations),
                              EVP_sha256(), static_cast<int>(expected.size()), expected.data()),
            1);
        EXPECT_EQ(StorageCipher::DeriveKey(password, salt, c.iterations), expected)
            << c.password << "-byte password, " << c.salt << "-byte salt, " << c.iterations
            << " rounds";
    }
    // Published vectors (RFC 7914), first 32 bytes.
    EXPECT_EQ(
        platform::Hashes::ToHex(StorageCipher::DeriveKey("passwd", platform::AsBytes("salt"), 1)),
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    EXPECT_EQ(platform::Hashes::ToHex(
                  StorageCipher::DeriveKey("Password", platform::AsBytes("NaCl"), 80000)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
}

class StoredFileTest : public StorageFixture {};

// Kept.db.fixture is a store file written by an earlier build (entries of three kinds, two raw
// pieces, 100,000 rounds); it must read back, take new writes and read them back after a reopen.
TEST_F(StoredFileTest, AFileWrittenByAnEarlierBuildReadsAndWritesOn) {
    std::filesystem::copy_file(std::filesystem::path(TestSupport::SourceDir()) /
                                   "tests/platform/storage/files/Kept.db.fixture",
                               File("Kept.db"));
    const std::string file = "Kept.db?encrypt=true&password=QvTrainLoop";
    const std::string tag = file + "&tag=";
    auto checkOld = [&] {
        EXPECT_EQ(platform::Storage::Load<std::string>(tag + "Name"), "Wanderer \xc3\xa9");
        EXPECT_EQ(platform::Storage::Load<std::int32_t>(tag + "Gold"), -1360);
        EXPECT_EQ((platform::Storage::Load<std::map<std::string, bool>>(tag + "Seen")),
                  (std::map<std::string, bool>{{"7preStory", true}, {"8preStory", false}}));
    };
    checkOld();
    const Bytes raw = platform::Storage::ReadRaw(file);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), "first line\nsecond line\n");

    platform::Storage::Save(tag + "Level", std::int32_t{12});
    platform::Storage::AppendRaw(file, "third line\n");
    platform::Storage::CloseAll();
    checkOld();
    EXPECT_EQ(platform::Storage::Load<std::int32_t>(tag + "Level"), 12);
    const Bytes after = platform::Storage::ReadRaw(file);
    EXPECT_EQ(std::string(after.begin(), after.end()), "first line\nsecond line\nthird line\n");
    EXPECT_EQ(Listing(), std::vector<std::string>{"Kept.db"});  // nothing moved aside
}

}  // namespace
