// The encryption of store files: a 256-bit key from the password with PBKDF2-HMAC-SHA256 over the
// file's random salt, and AES-256-GCM per value with a random 96-bit nonce and the value's context
// (tag and kind) as additional authenticated data, so a value moved to another tag fails to open.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/io/Bytes.h"

namespace platform {

class StorageCipher {
public:
    static constexpr std::uint32_t Iterations = 100000;  // PBKDF2 rounds for new files
    static constexpr std::size_t SaltSize = 16;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;

    using Key = std::array<std::uint8_t, 32>;

    // Derived keys are kept for the process (by salt, rounds and a hash of the password), so a file is
    // keyed once and not on every call.
    static Key DeriveKey(std::string_view password, ByteView salt, std::uint32_t iterations);
    // nonce || ciphertext || GCM tag
    static Bytes Seal(const Key& key, ByteView context, ByteView plaintext);
    // No value when the sealed bytes do not open under this key and context.
    static std::optional<Bytes> Open(const Key& key, ByteView context, ByteView sealed);
};

}  // namespace platform
