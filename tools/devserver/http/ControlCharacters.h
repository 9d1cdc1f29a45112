// Control characters in a text the server keeps as an identity (a character name, a passport): C0
// (NUL included), DEL and C1, which no keyboard types and every log or list would have to escape.
#pragma once

#include <cstddef>
#include <string_view>

namespace devserver {

// The text is UTF-8 (the HTTP side refuses any other); C1 characters are the two bytes C2 80 to C2 9F.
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

// Whether a text a player writes for others to read (a character or guild name, a notice, an
// avatar, a mood) holds only what prints as itself: no C0 (NUL included; a line feed only where
// `lineBreaks`), DEL or C1, no direction mark, embedding, override or isolate (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069), no zero-width or invisible character (U+200B to
// U+200D, U+2060 to U+2064, U+FEFF), no tag character (U+E0000 to U+E007F) and no markup ('<', '>').
// The text is UTF-8 (the HTTP side refuses any other).
inline bool IsPrintableText(std::string_view text, bool lineBreaks = false) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if ((c < 0x20 && !(lineBreaks && c == '\n')) || (c >= 0x7F && c <= 0x9F))
            return false;
        if (c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE007F))
            return false;
        if (c == '<' || c == '>')
            return false;
    }
    return true;
}

}  // namespace devserver
