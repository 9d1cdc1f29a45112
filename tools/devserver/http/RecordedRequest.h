// A request as it reached the local server, kept so tests can check what a client really sent.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

struct RecordedRequest {
    std::string Method;
    std::string Path;                                          // without the query
    std::vector<std::pair<std::string, std::string>> Headers;  // as parsed (not in wire order)
    std::string Body;                                          // exact body bytes
    int Status = 0;                                            // the status answered

    // The first value of a header, names compared without case; null when absent.
    const std::string* Header(std::string_view name) const {
        for (const auto& [key, value] : Headers) {
            if (key.size() == name.size() &&
                std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                })) {
                return &value;
            }
        }
        return nullptr;
    }
};

}  // namespace devserver
