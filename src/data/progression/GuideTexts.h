// The one reading of the names and texts that guide and story rows leave unset: empty, or the word
// "NULL"/"null" in any letter case.
#pragma once

#include <string_view>

namespace Orvex::Config {

inline bool IsNullText(std::string_view text) {
    if (text.empty())
        return true;
    if (text.size() != 4)
        return false;
    constexpr std::string_view word = "null";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

}  // namespace Orvex::Config
