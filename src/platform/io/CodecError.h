// Input that a decoder refused (Base64 text, a deflate stream, a PNG or JPEG picture) or an output
// bound it would exceed; the message says what was wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class CodecError : public std::runtime_error {
public:
    explicit CodecError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
