/*
 * Fills buffers from OpenSSL's random generator and throws as soon as one request fails.
 */
#include "platform/io/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

namespace platform {

Bytes SecureRandom::GetBytes(std::size_t count) {
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

void SecureRandom::Fill(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes an int length, so a larger buffer is filled in pieces of at most
        // INT_MAX bytes.
        const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            throw std::runtime_error("the secure random generator failed");
        }
        done += chunk;
    }
}

}  // namespace platform
