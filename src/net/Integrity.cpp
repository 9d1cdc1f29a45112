/*
 * Joins body and token into one buffer, hashes it with SHA-256 and folds the start of the digest
 * into a number, which Check compares as text.
 */
#include "net/Integrity.h"

#include "platform/io/Hashes.h"

namespace Orvex::Net {

std::uint64_t Integrity::Compute(std::string_view body, std::string_view token) {
    std::string data;
    data.reserve(body.size() + token.size());
    data.append(body).append(token);
    auto digest = platform::Hashes::Sha256(std::string_view(data));
    std::uint64_t value = 0;
    // Each turn shifts in one more byte: 01 then 02 gives 0x0102.
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | digest[static_cast<std::size_t>(i)];
    return value;
}

std::string Integrity::ComputeText(std::string_view body, std::string_view token) {
    return std::to_string(Compute(body, token));
}

bool Integrity::Check(std::string_view text, std::string_view body, std::string_view token) {
    return !text.empty() && text == ComputeText(body, token);
}

}  // namespace Orvex::Net
