// A value bound to, or read from, a statement of the local server's state database.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace devserver {

struct DevBlob {
    std::string Bytes;
};

using DevValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, DevBlob>;

}  // namespace devserver
