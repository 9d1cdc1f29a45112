/*
 * Derives a guest's uid and token by hashing, so equal inputs give equal results on both sides,
 * and Check recomputes the token instead of looking it up.
 */
#include "platform/sdk/GuestCredentials.h"

#include "platform/io/Hashes.h"

namespace platform::sdk {

std::string GuestCredentials::Uid(std::string_view deviceId) {
    // The result has 30 characters: 6 of prefix and 24 hex digits.
    return "guest_" + Hashes::Sha256Hex("ulmarch-guest:" + std::string(deviceId)).substr(0, 24);
}

std::string GuestCredentials::Token(std::string_view key, std::string_view uid) {
    return Hashes::ToHex(Hashes::HmacSha256(AsBytes(key), AsBytes(uid)));
}

bool GuestCredentials::Check(std::string_view key, std::string_view uid, std::string_view token) {
    const std::string expected = Token(key, uid);
    // Equal sizes also keep token[i] in range below.
    if (token.size() != expected.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Gathers differing bits without leaving the loop early, so the time does not tell where
        // the first mismatch is.
        difference |= static_cast<unsigned char>(expected[i] ^ token[i]);
    }
    return difference == 0;
}

}  // namespace platform::sdk
