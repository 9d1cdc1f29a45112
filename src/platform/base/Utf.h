// UTF-8 / UTF-16 / UTF-32 helpers: texts are UTF-8 everywhere, but the lengths and indexes that
// game rules count (chat limits, input caps, cuts) are in UTF-16 units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Invalid UTF-8 never causes a read out of bounds: each bad sequence reads as one U+FFFD.
struct Utf {
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    // Decodes one code point at `pos` and moves `pos` past it. Returns false (cp = U+FFFD, pos moved
    // past the longest invalid prefix, at least one byte) for an invalid sequence. pos < size required.
    static bool DecodeNext(std::string_view utf8, size_t& pos, char32_t& cp);
    static void AppendUtf8(std::string& out, char32_t cp);  // invalid code points append U+FFFD

    static bool IsValid(std::string_view utf8);
    static std::string Sanitize(std::string_view utf8);  // invalid sequences become U+FFFD

    static size_t Utf16Length(std::string_view utf8);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view utf16);  // lone surrogates become U+FFFD
    static std::u32string ToUtf32(std::string_view utf8);
    static std::string FromUtf32(std::u32string_view utf32);

    // Byte offset of a UTF-16 index (index == length gives the byte size); npos when beyond the end.
    // An index inside a surrogate pair gives the offset of that pair's code point.
    static size_t ByteOffsetOf(std::string_view utf8, size_t utf16Index);
    // UTF-16 index of a byte offset (offsets inside a sequence count up to its start).
    static size_t Utf16IndexOf(std::string_view utf8, size_t byteOffset);

    // Substring by UTF-16 index and length; throws ArgumentOutOfRangeException when the range
    // leaves the text. A cut through a surrogate pair leaves U+FFFD for the half that was kept.
    static std::string Substring(std::string_view utf8, size_t utf16Start, size_t utf16Length);
    static std::string Substring(std::string_view utf8, size_t utf16Start);
};

}  // namespace platform
