/*
 * Measures chat text by walking it one step at a time, a step being a line break, an emoji code or
 * a character. GetTextLength and GetLongest share that step, so a text is counted and cut by the
 * same rules. Both read the installed code list in Codes(), which InitEmojFormat replaces without
 * a lock; the GetTextLength overload that takes a list leaves it alone.
 */
#include "data/social/ChatText.h"

#include <cmath>

namespace Orvex::Chat {
namespace {

const std::vector<std::string> kDefaultCodes{"/生气", "/震惊", "/接吻", "/微笑",
                                             "/皱眉", "/冷汗", "/害羞", "/大哭"};

// Starts as a copy of kDefaultCodes, so InitEmojFormat changes the copy and the defaults stay
// intact.
std::vector<std::string>& Codes() {
    static std::vector<std::string> codes = kDefaultCodes;
    return codes;
}

// The byte length of the UTF-8 sequence at `index` and its UTF-16 units; a byte that starts no
// valid sequence is one unit on its own, so damaged text is still measured and never overrun.
std::pair<std::size_t, int> Utf8Char(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t size = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4;
    // Tested before the loop reads the following bytes, so a sequence cut off at the end of the
    // text is never read past it.
    if (size == 0 || index + size > text.size())
        return {1, 1};
    for (std::size_t i = 1; i < size; ++i) {
        if ((static_cast<unsigned char>(text[index + i]) & 0xC0) != 0x80)
            return {1, 1};
    }
    // Four bytes encode a character beyond U+FFFF, a surrogate pair in UTF-16: 😀 gives {4, 2}, 笑
    // gives {3, 1}.
    return {size, size == 4 ? 2 : 1};
}

}  // namespace

void ChatText::InitEmojFormat(const std::vector<std::string>& codes) {
    Codes().clear();
    for (const auto& code : codes) {
        // An empty code would match everywhere without moving the index, and the measuring loops
        // would never end.
        if (!code.empty())
            Codes().push_back(code);
    }
}

const std::vector<std::string>& ChatText::EmojCodes() {
    return Codes();
}

const std::vector<std::string>& ChatText::DefaultEmojCodes() {
    return kDefaultCodes;
}

void ChatText::CalculateCurrentLength(std::string_view text, const std::vector<std::string>& codes,
                                      std::size_t& index, float& length) {
    const char c = text[index];
    if (c == '\n' || c == '\r') {
        ++index;
        return;
    }
    // The first match wins, not the longest: where one code begins another, their order in the
    // list decides.
    for (const auto& code : codes) {
        if (text.substr(index).starts_with(code)) {
            index += code.size();
            length += 2.0f;
            return;
        }
    }
    if (static_cast<unsigned char>(c) < 0x80) {
        ++index;
        length += 0.5f;
        return;
    }
    const auto [size, units] = Utf8Char(text, index);
    index += size;
    length += static_cast<float>(units);
}

int ChatText::GetTextLength(std::string_view text) {
    return GetTextLength(text, Codes());
}

int ChatText::GetTextLength(std::string_view text, const std::vector<std::string>& codes) {
    float length = 0.0f;
    for (std::size_t index = 0; index < text.size();)
        CalculateCurrentLength(text, codes, index, length);
    // "/微笑abc" is 2 + 3 x 0.5 = 3.5 and gives 4.
    return static_cast<int>(std::ceil(length));
}

std::string ChatText::GetLongest(std::string_view text, float maxLength) {
    float length = 0.0f;
    for (std::size_t index = 0; index < text.size();) {
        // Remembers where the step began, so the step that goes over the limit is dropped whole:
        // "ab/微笑" with 2.5 reaches 1.0, then 3.0, and gives "ab".
        const std::size_t cut = index;
        CalculateCurrentLength(text, Codes(), index, length);
        if (length > maxLength)
            return std::string(text.substr(0, cut));
    }
    return std::string(text);
}

}  // namespace Orvex::Chat
