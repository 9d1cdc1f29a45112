// Message digests and keyed hashes over bytes or text (MD5, SHA-1, SHA-256, HMAC-SHA256) and
// their hexadecimal forms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/Bytes.h"

namespace platform {

// Offers each plain digest over bytes or text, as a raw array or a hex string; the keyed hash
// takes bytes and gives an array. Text forms view their characters as bytes and call the byte
// forms, and hex forms pass the digest to ToHex, so the hashing itself sits in the byte forms.
class Hashes {
public:
    using Md5Digest = std::array<std::uint8_t, 16>;
    using Sha1Digest = std::array<std::uint8_t, 20>;
    using Sha256Digest = std::array<std::uint8_t, 32>;

    static Md5Digest Md5(ByteView data);
    static Sha1Digest Sha1(ByteView data);
    static Sha256Digest Sha256(ByteView data);
    static Sha256Digest HmacSha256(ByteView key, ByteView data);

    // Covers exactly text.size() characters, with no terminator and no change of encoding: "abc"
    // is three bytes.
    static Md5Digest Md5(std::string_view text) { return Md5(AsBytes(text)); }
    static Sha1Digest Sha1(std::string_view text) { return Sha1(AsBytes(text)); }
    static Sha256Digest Sha256(std::string_view text) { return Sha256(AsBytes(text)); }

    // Two hex digits per byte, lowercase unless asked.
    static std::string ToHex(ByteView bytes, bool upperCase = false);
    // The temporary digest converts to a ByteView and lives until ToHex has returned its own
    // string.
    static std::string Md5Hex(ByteView data, bool upperCase = false) {
        return ToHex(Md5(data), upperCase);
    }
    static std::string Sha1Hex(ByteView data, bool upperCase = false) {
        return ToHex(Sha1(data), upperCase);
    }
    static std::string Sha256Hex(ByteView data, bool upperCase = false) {
        return ToHex(Sha256(data), upperCase);
    }
    // AsBytes selects the byte overload; passing text on unchanged would call this one again.
    static std::string Md5Hex(std::string_view text, bool upperCase = false) {
        return Md5Hex(AsBytes(text), upperCase);
    }
    static std::string Sha1Hex(std::string_view text, bool upperCase = false) {
        return Sha1Hex(AsBytes(text), upperCase);
    }
    static std::string Sha256Hex(std::string_view text, bool upperCase = false) {
        return Sha256Hex(AsBytes(text), upperCase);
    }
};

}  // namespace platform
