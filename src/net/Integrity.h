// The integrity value "v" that every HTTP request carries and the local server checks: a checksum
// that ties a form body to the token it was sent with. It is unkeyed, so it proves nothing about
// the sender; the token is what authenticates.
//
// Function (shared by client and server, change both or neither): SHA-256 over the exact form body
// bytes followed by the token's UTF-8 bytes (nothing appended when the request has no "Token"
// header); the first 8 bytes of the digest, read big-endian, as an unsigned 64-bit number; sent as
// decimal text without sign or leading zeros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvex::Net {

class Integrity {
public:
    static std::uint64_t Compute(std::string_view body, std::string_view token);
    static std::string ComputeText(std::string_view body, std::string_view token);  // decimal text
    // True when `text` is exactly the decimal text of Compute(body, token).
    static bool Check(std::string_view text, std::string_view body, std::string_view token);
};

}  // namespace Orvex::Net
