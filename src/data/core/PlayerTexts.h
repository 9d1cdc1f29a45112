// What a text a player writes for others to read may hold, for the server that keeps it and the
// client that checks it first: one reading of UTF-8 and one list of what prints as nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace Orvex::Data {

// Calls `visit` with each code point of the UTF-8 `text` until it answers false; false then. An
// ill-formed sequence counts as what its bits read (UTF-8 validity is the caller's check).
template <class F>
bool EachCodePoint(std::string_view text, F visit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (!visit(c))
            return false;
    }
    return true;
}

// Direction marks, embeddings, overrides and isolates (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), zero-width and invisible characters (U+200B to U+200D, U+2060 to U+2064,
// U+FEFF) and tag characters (U+E0000 to U+E007F): they change or hide what is around them.
inline bool IsFormatCharacter(char32_t c) {
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE007F);
}

// Characters that print as a blank of their own (the soft hyphen, the grapheme joiner, the Hangul
// and Khmer fillers, the Mongolian separators, the blank Braille pattern): two names with and
// without one look alike.
inline bool IsBlankLookalike(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || c == 0x2800 || c == 0x3164 || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

// Whether a text a player writes for others (a character or guild name, a notice, an avatar, a
// mood) holds only what prints as itself: no C0 (NUL included; a line feed only where
// `lineBreaks`), DEL or C1, no format character and no markup ('<', '>').
inline bool IsPrintableText(std::string_view text, bool lineBreaks = false) {
    return EachCodePoint(text, [lineBreaks](char32_t c) {
        if ((c < 0x20 && !(lineBreaks && c == '\n')) || (c >= 0x7F && c <= 0x9F))
            return false;
        return !IsFormatCharacter(c) && c != '<' && c != '>';
    });
}

// What a character's name, which others read, may not hold beyond the printable-text rule: the
// rich-text engine's square-bracket markup ("[ff0000]", "[b]", "[-]"), which would colour or style
// the name on every screen that prints it, and a blank lookalike.
inline bool HasNameMarkup(std::string_view name) {
    return !EachCodePoint(name,
                          [](char32_t c) { return c != '[' && c != ']' && !IsBlankLookalike(c); });
}

}  // namespace Orvex::Data
