// Failure to read a schema message from binary or JSON input: the input is malformed, truncated or
// not the form of the expected message. The target message is then unspecified and must be dropped.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvex::Data {

class SchemaError : public std::runtime_error {
public:
    explicit SchemaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvex::Data
