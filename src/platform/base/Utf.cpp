/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and translates between UTF-16 indexes and byte
 * offsets. The functions that read UTF-8 loop over DecodeNext, which hands back one code point and
 * advances the byte position they share with it. Those loops end because a failed decode still
 * consumes at least one byte. Encoding goes through AppendUtf8, which replaces unencodable values,
 * so callers need not check code points first. No state is kept between calls.
 */
#include "platform/base/Utf.h"

#include "platform/base/ArgumentOutOfRangeException.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t UnitsOf(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

bool Utf::DecodeNext(std::string_view s, size_t& pos, char32_t& cp) {
    const unsigned char c0 = static_cast<unsigned char>(s[pos]);
    if (c0 < 0x80) {
        cp = c0;
        ++pos;
        return true;
    }
    // The lead byte fixes how many bytes follow and supplies the top bits; each later byte adds
    // six more. For E2 82 AC, value goes 0x2, 0x82, 0x20AC.
    int need;
    char32_t value;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only encode values below 0x80, which belong in one
    // byte. They fall to the last branch together with stray continuation bytes and F5 to FF.
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        need = 1;
        value = c0 & 0x1F;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        need = 2;
        value = c0 & 0x0F;
        if (c0 == 0xE0)
            lo = 0xA0;  // no overlong forms
        if (c0 == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        need = 3;
        value = c0 & 0x07;
        // After F0, a second byte below 0x90 would encode a value under 0x10000, which has a
        // shorter form.
        if (c0 == 0xF0)
            lo = 0x90;
        if (c0 == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        cp = ReplacementCharacter;
        ++pos;
        return false;
    }
    size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        if (i >= s.size())
            break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        bool ok = k == 0 ? (c >= lo && c <= hi) : IsContinuation(c);
        if (!ok)
            break;
        value = (value << 6) | (c & 0x3F);
        if (k == need - 1) {
            cp = value;
            pos = i + 1;
            return true;
        }
    }
    cp = ReplacementCharacter;
    // The byte that broke the sequence is not consumed, so it is decoded afresh by the next call:
    // E2 82 41 gives one U+FFFD for two bytes, then 'A'.
    pos = i > pos + 1 ? i : pos + 1;
    return false;
}

void Utf::AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = ReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Utf::IsValid(std::string_view s) {
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        // Validity rests on the return value, not on cp, because a correctly encoded U+FFFD in the
        // text is valid.
        if (!DecodeNext(s, pos, cp))
            return false;
    }
    return true;
}

std::string Utf::Sanitize(std::string_view s) {
    if (IsValid(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        DecodeNext(s, pos, cp);
        AppendUtf8(out, cp);
    }
    return out;
}

size_t Utf::Utf16Length(std::string_view s) {
    size_t pos = 0, units = 0;
    char32_t cp;
    while (pos < s.size()) {
        DecodeNext(s, pos, cp);
        units += UnitsOf(cp);
    }
    return units;
}

std::u16string Utf::ToUtf16(std::string_view s) {
    std::u16string out;
    // The byte count is an upper bound for the units: sequences of one to three bytes give one
    // unit, and four bytes give two.
    out.reserve(s.size());
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        DecodeNext(s, pos, cp);
        if (cp >= 0x10000) {
            // Removing 0x10000 leaves 20 bits, split ten and ten over the pair. U+1F600 leaves
            // 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf::FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() * 3 / 2 + 1);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD here
    }
    return out;
}

std::u32string Utf::ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        DecodeNext(s, pos, cp);
        out += cp;
    }
    return out;
}

std::string Utf::FromUtf32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

size_t Utf::ByteOffsetOf(std::string_view s, size_t utf16Index) {
    size_t pos = 0, units = 0;
    char32_t cp;
    while (pos < s.size()) {
        // Checked before decoding, so an index on a code point boundary returns that code point's
        // first byte.
        if (units >= utf16Index)
            return pos;
        size_t start = pos;
        DecodeNext(s, pos, cp);
        units += UnitsOf(cp);
        if (units > utf16Index)
            return start;  // inside a surrogate pair
    }
    return units == utf16Index ? s.size() : std::string_view::npos;
}

size_t Utf::Utf16IndexOf(std::string_view s, size_t byteOffset) {
    size_t pos = 0, units = 0;
    char32_t cp;
    while (pos < s.size() && pos < byteOffset) {
        DecodeNext(s, pos, cp);
        // The decode ran past byteOffset, so the offset lies inside this sequence and its units
        // are not counted.
        if (pos > byteOffset)
            break;
        units += UnitsOf(cp);
    }
    return units;
}

std::string Utf::Substring(std::string_view s, size_t start, size_t length) {
    std::string out;
    size_t pos = 0, units = 0;
    // Unsigned addition wraps on overflow, which shows as an end smaller than start.
    const size_t end = start + length;
    if (end < start)
        throw ArgumentOutOfRangeException(
            "Index and length must refer to a location within the string.");
    char32_t cp;
    while (pos < s.size() && units < end) {
        size_t from = pos;
        DecodeNext(s, pos, cp);
        size_t n = UnitsOf(cp);
        // With 'a', U+1F600, 'b' and the range [2, 4), 'a' covers [0, 1) and is skipped, the pair
        // covers [1, 3) and is cut to U+FFFD, and 'b' covers [3, 4) and is copied.
        size_t first = units, last = units + n;  // units [first, last)
        units = last;
        if (last <= start)
            continue;
        if (first >= start && last <= end) {
            // Whole code point inside the range; copy valid bytes as they are.
            if (cp == ReplacementCharacter) {
                AppendUtf8(out, cp);
            } else {
                out.append(s.substr(from, pos - from));
            }
        } else {
            AppendUtf8(out, ReplacementCharacter);  // half of a surrogate pair
        }
    }
    // The text length is only known once the loop runs out of bytes, so a range past the end is
    // detected here and the partial result is dropped. Units may exceed end when the last pair was
    // cut.
    if (units < end)
        throw ArgumentOutOfRangeException(
            "Index and length must refer to a location within the string.");
    return out;
}

std::string Utf::Substring(std::string_view s, size_t start) {
    size_t total = Utf16Length(s);
    // This check also keeps total - start from wrapping below zero. A start equal to the length is
    // allowed and gives an empty string.
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex cannot be larger than length of string.");
    return Substring(s, start, total - start);
}

}  // namespace platform
