// Cryptographically secure random bytes from the system's generator (salts, nonces, unique names).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/io/Bytes.h"

namespace platform {

class SecureRandom {
public:
    static Bytes GetBytes(std::size_t count);
    // Throws std::runtime_error when the generator cannot deliver.
    static void Fill(std::span<std::uint8_t> out);
};

}  // namespace platform
