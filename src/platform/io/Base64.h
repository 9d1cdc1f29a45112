// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding) of bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/io/Bytes.h"

namespace platform {

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }
    // Strict: only the alphabet, length a multiple of 4, padding only at the end, no white space and
    // no stray bits in the last character; anything else raises CodecError naming the position.
    static Bytes Decode(std::string_view text);
};

}  // namespace platform
