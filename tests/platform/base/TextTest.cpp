/*
 * Covers the text layer: UTF-8 strings addressed by UTF-16 units, number parsing, throwing
 * conversions and regular expressions. Lengths and match positions count UTF-16 units although
 * storage is UTF-8, so the samples mix characters of one, three and four bytes to keep byte
 * offsets and unit indexes apart. NumberParse reports failure by its return value, whereas Convert
 * turns failures into FormatException or OverflowException.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/Convert.h"
#include "platform/base/FormatException.h"
#include "platform/base/NumberParse.h"
#include "platform/base/OverflowException.h"
#include "platform/base/Regex.h"
#include "platform/base/Utf.h"

using namespace platform;

namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

}  // namespace

TEST(Utf, LengthsCountUtf16Units) {
    EXPECT_EQ(Utf::Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf::Utf16Length("生命值"), 3u);
    EXPECT_EQ(Utf::Utf16Length(kEmoji), 2u);
    EXPECT_EQ(Utf::Utf16Length("a" + kEmoji + "汉"), 4u);
    EXPECT_EQ(Utf::Utf16Length(""), 0u);
    // The emoji must become a high and a low surrogate, and the way back must join them into one
    // four-byte sequence rather than encode each half.
    EXPECT_EQ(Utf::ToUtf16("a" + kEmoji), (std::u16string{u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf::FromUtf16(Utf::ToUtf16("汉字" + kEmoji)), "汉字" + kEmoji);
    EXPECT_EQ(Utf::FromUtf32(Utf::ToUtf32("é汉" + kEmoji)), "é汉" + kEmoji);
}

// A truncated but well-begun sequence collapses into one replacement character, while bytes that
// cannot belong to any valid sequence are replaced one by one. So E6 B1 gives one, but C0 AF gives
// two.
TEST(Utf, InvalidSequencesReadAsReplacementWithoutOverrun) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, sanitized;
    };
    // Literals are split after a hex escape when the next character is itself a hex digit, because
    // the escape would otherwise swallow it.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xE6\xB1", fffd},                               // truncated at the end
        {"\xC0\xAF", fffd + fffd},                        // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},             // encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xE6\xB1"
         "a",
         fffd + "a"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Utf::IsValid(c.in));
        EXPECT_EQ(Utf::Sanitize(c.in), c.sanitized);
        // Counting must treat bad bytes just as Sanitize does, or indexes taken before and after
        // cleaning would disagree.
        EXPECT_EQ(Utf::Utf16Length(c.in), Utf::Utf16Length(c.sanitized));
    }
    EXPECT_TRUE(Utf::IsValid("汉字" + kEmoji));
    EXPECT_EQ(Utf::FromUtf16(std::u16string{0xD83D, u'a'}), fffd + "a");  // lone surrogate
}

TEST(Utf, SubstringByUtf16IndexAndLength) {
    const std::string text = "ab汉" + kEmoji + "字";  // units: a b 汉 [hi lo] 字
    EXPECT_EQ(Utf::Substring(text, 0, 2), "ab");
    EXPECT_EQ(Utf::Substring(text, 2, 1), "汉");
    EXPECT_EQ(Utf::Substring(text, 3, 2), kEmoji);
    EXPECT_EQ(Utf::Substring(text, 5), "字");
    // A start equal to the length, 6 units, is valid and yields an empty string; 7 is out of
    // range.
    EXPECT_EQ(Utf::Substring(text, 6), "");
    EXPECT_EQ(Utf::Substring(text, 3, 1), "\xEF\xBF\xBD");  // half a pair
    // Start 5 plus length 2 ends at 7, one past the end: the length is not shortened to fit.
    EXPECT_THROW(Utf::Substring(text, 5, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf::Substring(text, 7), ArgumentOutOfRangeException);
    // Units 0 to 2 take 1 + 1 + 3 bytes, so unit 3 starts at byte 5. The emoji adds four bytes,
    // which puts unit 5 at byte 9.
    EXPECT_EQ(Utf::ByteOffsetOf(text, 3), 5u);
    EXPECT_EQ(Utf::ByteOffsetOf(text, 6), text.size());
    EXPECT_EQ(Utf::ByteOffsetOf(text, 7), std::string::npos);
    EXPECT_EQ(Utf::Utf16IndexOf(text, 9), 5u);
}

TEST(NumberParse, IntegersReportFailureInsteadOfWrapping) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Surrounding white space and a leading sign are accepted; group separators, fractions, hex
    // prefixes and trailing letters are not.
    const Case cases[] = {
        {"42", true, 42},
        {" -17 ", true, -17},
        {"+5", true, 5},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"1,000", false, 0},
        {"12abc", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999999", false, 0},
        {"\t7\n", true, 7},
    };
    for (const Case& c : cases) {
        // The marker value shows that a failed parse leaves the output untouched.
        int32_t v = -999;
        EXPECT_EQ(NumberParse::TryParse(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -999) << c.text;
    }
    uint32_t u = 1;
    EXPECT_TRUE(NumberParse::TryParse("4294967295", u));
    EXPECT_EQ(u, UINT32_MAX);
    // A minus sign alone is no error for unsigned types; only a value below zero is, so "-0"
    // parses.
    EXPECT_FALSE(NumberParse::TryParse("-1", u));
    EXPECT_TRUE(NumberParse::TryParse("-0", u));
    EXPECT_EQ(u, 0u);
    int64_t l = 0;
    EXPECT_TRUE(NumberParse::TryParse("-9223372036854775808", l));
    EXPECT_EQ(l, INT64_MIN);
    uint64_t ul = 0;
    EXPECT_TRUE(NumberParse::TryParse("18446744073709551615", ul));
    EXPECT_FALSE(NumberParse::TryParse("18446744073709551616", ul));
}

TEST(NumberParse, FloatingPointForms) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Unlike the integers, these accept commas, but only between digits: ",5" and "1," fail. Too
    // small a value becomes 0 and succeeds, as 1e-400 and the long run of zeros do, while too
    // large a value fails.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1e3", true, 1000},
        {"1.5E-2", true, 0.015},
        {"1,000.5", true, 1000.5},
        {"1e-400", true, 0.0},
        {"1e400", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {",5", false, 0},
        {"1,", false, 0},
        {"0."
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000001",
         true, 0.0},
    };
    for (const Case& c : cases) {
        double v = -999;
        // Values are compared exactly, so a parse must give the same double as the compiler does
        // for the literal.
        EXPECT_EQ(NumberParse::TryParse(c.text, v), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -999) << c.text;
    }
    double d = 0;
    EXPECT_TRUE(NumberParse::TryParse("-Infinity", d));
    EXPECT_TRUE(std::isinf(d) && d < 0);
    EXPECT_TRUE(NumberParse::TryParse("NaN", d));
    EXPECT_TRUE(std::isnan(d));
    float f = 0;
    EXPECT_TRUE(NumberParse::TryParse("0.1", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_FALSE(NumberParse::TryParse("1e39", f));  // beyond float, though a double would hold it
    bool b = false;
    EXPECT_TRUE(NumberParse::TryParse(" true ", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(NumberParse::TryParse("yes", b));
}

TEST(Convert, ThrowsClearErrorsAndRoundsHalvesToEven) {
    EXPECT_EQ(Convert::ToInt32("12"), 12);
    try {
        Convert::ToInt32("twelve");
        FAIL();
    } catch (const FormatException& e) {
        // The message has to quote the offending text.
        EXPECT_NE(std::string(e.what()).find("'twelve'"), std::string::npos);
    }
    EXPECT_THROW(Convert::ToInt32("3000000000"), OverflowException);
    // Well-formed numbers outside the target type raise OverflowException, and "-1" for an
    // unsigned type counts as one; FormatException is for text that is no number.
    EXPECT_THROW(Convert::ToUInt32("-1"), OverflowException);
    EXPECT_THROW(Convert::ToDouble("1e400"), OverflowException);
    EXPECT_THROW(Convert::ToBoolean("maybe"), FormatException);
    EXPECT_TRUE(Convert::ToBoolean("True"));
    EXPECT_EQ(Convert::ToInt32(2.5), 2);
    EXPECT_EQ(Convert::ToInt32(3.5), 4);
    EXPECT_EQ(Convert::ToInt32(-2.5), -2);
    // Rounding comes before the range check. 2147483647.4 rounds down to the maximum, but .5 is a
    // tie that goes to the even 2147483648, which no longer fits.
    EXPECT_EQ(Convert::ToInt32(2147483647.4), INT32_MAX);
    EXPECT_THROW(Convert::ToInt32(2147483647.5), OverflowException);
    EXPECT_THROW(Convert::ToInt32(std::numeric_limits<double>::quiet_NaN()), OverflowException);
    EXPECT_THROW(Convert::ToInt32(int64_t{1} << 40), OverflowException);
}

TEST(Regex, UnicodeClassesAndDotNetEscapes) {
    EXPECT_TRUE(Regex("^\\w+$").IsMatch("暴击率"));
    EXPECT_TRUE(Regex("^\\s$").IsMatch("\xE3\x80\x80"));  // ideographic space
    Regex spliter("^([\\u0800-\\ud7ffa-zA-Z]{1,6})\\s*(.*)");
    RegexMatch m = spliter.Match("暴击 5%");
    ASSERT_TRUE(m.Success());
    EXPECT_EQ(m.Group(1).Value, "暴击");
    EXPECT_EQ(m.Group(2).Value, "5%");
    m = spliter.Match("Attackers 120");
    // The greedy {1,6} stops after six letters, and since the white space may be empty the rest of
    // the word falls into group 2.
    EXPECT_EQ(m.Group(1).Value, "Attack");
    EXPECT_EQ(m.Group(2).Value, "ers 120");
    EXPECT_FALSE(spliter.Match("5 Attack").Success());
    Regex han("^([\\u4e00-\\u9fa5]{1,6})\\s*(.*)");
    EXPECT_EQ(han.Match("物攻+120").Group(2).Value, "+120");
    auto pairs = Regex("\\w{2}").Matches("ff8000cc");
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[3].Value(), "cc");
}

TEST(Regex, MatchPositionsGroupsAndReplace) {
    const std::string text = "汉" + kEmoji + "{a}{bb}";
    // The opening brace starts no valid quantifier and so is literal. The lazy +? ends each match
    // at the first closing brace.
    Regex braces("({.+?})");
    auto all = braces.Matches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Value(), "{a}");
    // One unit for the first character and two for the emoji give index 3; in bytes that is 3 + 4
    // = 7.
    EXPECT_EQ(all[0].Index(), 3u);  // UTF-16 units
    EXPECT_EQ(all[0].ByteIndex(), 7u);
    EXPECT_EQ(all[1].Index(), 6u);
    EXPECT_EQ(all[1].Length(), 4u);
    // $1 is the first named group, $& the whole match and $$ a single dollar sign. $9 names no
    // group and is copied as written.
    EXPECT_EQ(Regex("(?<y>\\d{4})-(?<m>\\d\\d)").Replace("on 2024-03.", "${m}/$1 [$&] $$ $9"),
              "on 03/2024 [2024-03] $ $9.");
    // The pattern matches the empty string before each letter and at the end, hence four dashes
    // for three letters.
    EXPECT_EQ(Regex("x*").Replace("abc", "-"), "-a-b-c-");
    EXPECT_EQ(
        Regex("\\d").Replace("a1b22", [](const RegexMatch& mm) { return "<" + mm.Value() + ">"; }),
        "a<1>b<2><2>");
    EXPECT_EQ(Regex(",").Split("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
    RegexMatch none = Regex("z").Match("abc");
    EXPECT_FALSE(none.Success());
    // Asking a failed match for a group that the pattern lacks gives an unsuccessful group instead
    // of an error.
    EXPECT_FALSE(none.Group(3).Success);
    EXPECT_EQ(Regex("(a)|(b)").Match("b").Group(1).Value, "");
    // Lazy emoji codes anchored at a skipped prefix, with user codes escaped.
    Regex emoji("\\A([\\S\\s]{1})(/(?:" + Regex::Escape("微笑") + "|" + Regex::Escape("a+") +
                "))+?");
    // The lazy outer repeat is content with one code, so the length is 1 + 1 + 2 units and the
    // second code stays unmatched.
    EXPECT_EQ(emoji.Match("x/微笑/微笑").Length(), 4u);
    EXPECT_TRUE(emoji.IsMatch("x/a+"));
    // Without Escape the plus would act as a quantifier and "/aa" would match.
    EXPECT_FALSE(emoji.IsMatch("x/aa"));
}

TEST(Regex, BadPatternAndBadSubject) {
    try {
        Regex bad("([a-");
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("([a-"), std::string::npos);
    }
    EXPECT_THROW(Regex("\\ud800"), ArgumentException);  // a lone surrogate is no character
    Regex word("\\w+");
    // The invalid byte does not fail the match: it reads as a non-word character and splits the
    // subject into two words.
    auto parts = word.Matches(
        "ab\xFF"
        "cd");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].Value(), "cd");
}

TEST(Regex, MatchLimitFailsTheOneMatch) {
    // Forty letters can be divided among the nested repeats in exponentially many ways, and the
    // final "!" makes each one fail.
    const std::string subject = std::string(40, 'a') + "!";
    Regex catastrophic("^(\\w+\\s?)*$", RegexOptions::None, 10000);
    EXPECT_THROW(catastrophic.IsMatch(subject), RegexMatchLimitException);
    EXPECT_THROW(catastrophic.Matches(subject), RegexMatchLimitException);
    // Quadratic scans that the compiler would make possessive count against the limit too.
    Regex scan("\\+(\\d+.?\\d+%)", RegexOptions::None, 100000);
    // For each length of the first \d+ the second rescans the remaining digits, so 5000 digits
    // cost millions of steps against a limit of 100000.
    EXPECT_THROW(scan.Match("+" + std::string(5000, '1') + "x%"), RegexMatchLimitException);
    // Ordinary subjects stay well below the limit, and a copy keeps it.
    EXPECT_TRUE(catastrophic.IsMatch("aaa bbb"));
    EXPECT_EQ(scan.Match("+12.5%").Group(1).Value, "12.5%");
    Regex copy = scan;
    EXPECT_EQ(copy.MatchLimit(), 100000u);
    // Zero is reported when no limit was given.
    EXPECT_EQ(Regex("a").MatchLimit(), 0u);
}
