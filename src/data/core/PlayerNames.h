// What a character's name, which others read, may not hold beyond the printable-text rule:
// the rich-text engine's square-bracket markup ("[ff0000]", "[b]", "[-]"), which would colour or
// style the name on every screen that prints it, and the characters that print as nothing (the
// soft hyphen, the grapheme joiner, the Hangul and Khmer fillers, the Mongolian separators, the
// blank Braille pattern), with which two names look alike.
#pragma once

#include <string_view>

namespace Orvex::Data {

inline bool IsInvisibleNameCharacter(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || c == 0x2800 || c == 0x3164 || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

// Whether the UTF-8 name holds markup or an invisible character (an ill-formed sequence counts
// as what its bits read; UTF-8 validity is the caller's check).
inline bool HasNameMarkup(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < name.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
        i += length;
        if (c == '[' || c == ']' || IsInvisibleNameCharacter(c))
            return true;
    }
    return false;
}

}  // namespace Orvex::Data
