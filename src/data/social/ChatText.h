// The measure of chat texts in chat units: a narrow (ASCII) character counts half, any other UTF-16
// unit one, an emoji code two as a whole, line breaks nothing. The limits of the chat are written
// in these units. The codes are matched literally (a code is text, never a pattern). Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvex::Chat {

class ChatText {
public:
    // The longest chat text, in chat units.
    static constexpr int MAX_TEXT_LENGTH = 25;

    // The emoji codes, tried in this order at every position; the picker installs its own. Empty
    // codes are ignored.
    static void InitEmojFormat(const std::vector<std::string>& codes);
    static const std::vector<std::string>& EmojCodes();
    // The picker's codes, the installed ones until InitEmojFormat replaces them.
    static const std::vector<std::string>& DefaultEmojCodes();

    // The sum of the units of the text, rounded up.
    static int GetTextLength(std::string_view text);
    // The same against a given code list (callers off the main thread keep their own copy).
    static int GetTextLength(std::string_view text, const std::vector<std::string>& codes);
    // The longest beginning whose units don't exceed maxLength, never cut inside a code or a
    // character; the whole text when it fits.
    static std::string GetLongest(std::string_view text, float maxLength);

private:
    // Adds the units of the character or code at `index` to `length` and moves `index` past it.
    static void CalculateCurrentLength(std::string_view text, const std::vector<std::string>& codes,
                                       std::size_t& index, float& length);
};

}  // namespace Orvex::Chat
