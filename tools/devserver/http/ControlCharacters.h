// Control characters in a text the server keeps as an identity (a character name, a passport): C0
// (NUL included), DEL and C1, which no keyboard types and every log or list would have to escape.
#pragma once

#include <cstddef>
#include <string_view>

namespace devserver {

// The text is UTF-8 (the HTTP side refuses any other); C1 characters are the two bytes C2 80 to C2 9F.
// What a player writes for others to read has its own rule (data/core/PlayerTexts.h).
inline bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

}  // namespace devserver
