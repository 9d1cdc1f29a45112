// The one rule for texts players write for others: each kind of character it refuses, read across
// its UTF-8 lengths, and what it keeps.
#include <gtest/gtest.h>

#include <string>

#include "data/core/PlayerTexts.h"

namespace Orvex::Data {
namespace {

TEST(PlayerTexts, PrintableTextRefusesWhatDoesNotPrintAsItself) {
    struct Case {
        const char* what;
        std::string text;
        bool lineBreaks;
        bool printable;
    };
    const Case cases[] = {
        {"plain Chinese and Latin", "勇者Alda 2", false, true},
        {"an emoji (four bytes)", "\xF0\x9F\x98\x80", false, true},
        {"NUL", std::string("a\0b", 3), false, false},
        {"a line feed", "a\nb", false, false},
        {"a line feed where allowed", "a\nb", true, true},
        {"a carriage return where line feeds are allowed", "a\rb", true, false},
        {"DEL", "a\x7F", false, false},
        {"C1", "a\xC2\x85", false, false},
        {"a direction override", "a\xE2\x80\xAE", false, false},
        {"a zero-width space", "a\xE2\x80\x8B", false, false},
        {"a byte order mark", "\xEF\xBB\xBF", false, false},
        {"a tag character", "a\xF3\xA0\x80\x81", false, false},
        {"markup", "<b>", false, false},
        {"a soft hyphen (names only)", "a\xC2\xAD", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPrintableText(c.text, c.lineBreaks), c.printable) << c.what;
}

TEST(PlayerTexts, NamesAlsoRefuseBracketMarkupAndBlankLookalikes) {
    EXPECT_FALSE(HasNameMarkup("勇者Alda"));
    EXPECT_TRUE(HasNameMarkup("[ff0000]Alda"));
    EXPECT_TRUE(HasNameMarkup("Alda]"));
    EXPECT_TRUE(
        HasNameMarkup("Al\xC2\xAD"
                      "da"));                      // soft hyphen
    EXPECT_TRUE(HasNameMarkup("\xE3\x85\xA4"));    // Hangul filler U+3164
    EXPECT_TRUE(HasNameMarkup("a\xE2\xA0\x80"));   // blank Braille pattern
    EXPECT_FALSE(HasNameMarkup("a\xE2\xA0\x81"));  // a Braille dot prints
}

}  // namespace
}  // namespace Orvex::Data
