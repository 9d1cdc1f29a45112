// What the outside services were asked, as lines for the debug panel ("Channel.Login(switch=false)"),
// also written to the engine log. Secrets (tokens, keys) appear only as Mask(secret). Keeps the latest
// 1000 lines; emptied at Engine::Reset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

class SdkLog {
public:
    static constexpr std::size_t Capacity = 1000;

    static void Write(std::string line);
    static const std::vector<std::string>& Lines();
    static void Clear();
    // "***" for any non-empty secret (nothing of it shows), "" for an empty one.
    static std::string Mask(std::string_view secret);
};

}  // namespace platform::sdk
