// A value bound to, or read from, a statement of the local server's state database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace devserver {

struct DevBlob {
    std::string Bytes;
};

// Bytes bound in place, for a value the caller keeps alive over the statement's run (a record or an
// answer, bound without a copy); never read back from a statement.
struct DevBlobView {
    std::string_view Bytes;
};
struct DevTextView {
    std::string_view Text;
};

using DevValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, DevBlob,
                              DevBlobView, DevTextView>;

}  // namespace devserver
