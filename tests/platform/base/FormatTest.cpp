/*
 * Pins the exact text that numbers, dates, time spans and vectors format to, and the midpoint
 * rules of Math::Round. The tables of numbers pass through one helper that wraps each format in a
 * placeholder, so they exercise placeholder parsing as well as number formatting. Strict
 * formatting is expected to throw FormatException on malformed input, while the safe form keeps
 * what it cannot fill and reports it through an optional string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/DateTime.h"
#include "platform/base/FormatException.h"
#include "platform/base/Math.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/StringFormat.h"
#include "platform/base/Vector3.h"

using namespace platform;

namespace {

// The C++ type of the literal behind arg is part of the case: -1 as an int gives eight hex digits
// under "X", as an int64_t sixteen. Changing a suffix such as f changes what is tested.
struct Case {
    FormatArg arg;
    const char* format;
    const char* expected;
};

// Formats each row as the single argument of a composite string. Failures are non-fatal and carry
// the zero-based row index, so one run shows every wrong row.
void Check(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        // The colon is left out for an empty format: "D2" becomes "{0:D2}", but "" becomes "{0}".
        // A brace inside a format would be read as composite syntax.
        std::string composite = std::string("{0") + (c.format[0] ? ":" : "") + c.format + "}";
        EXPECT_EQ(StringFormat::FormatList(composite, {&c.arg, 1}), c.expected)
            << "format \"" << c.format << "\" case " << i;
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// Precision counts digits without the sign, so -5 under "D2" is "-05". The two minimum values have
// no positive counterpart in their own type, so plain negation would overflow. Exponents get at
// least two digits under "G" and three under "E".
TEST(NumberFormat, IntegerStandardFormats) {
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D", "123"},
        {123, "D5", "00123"},
        {0, "D3", "000"},
        {INT32_MIN, "D", "-2147483648"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N0", "-1,234"},
        {1234, "N", "1,234.00"},
        {5, "F1", "5.0"},
        {7, "P0", "700%"},
        {12345, "G2", "1.2E+04"},
        {12345, "G", "12345"},
        {UINT64_MAX, "", "18446744073709551615"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {12345, "E2", "1.23E+004"},
    };
    Check(cases, std::size(cases));
}

TEST(NumberFormat, FixedAndPercentRoundHalvesAwayFromZero) {
    const Case cases[] = {
        {2.25, "F1", "2.3"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.4, "F0", "0"},
        {-0.4, "F0", "0"},
        {-0.001, "F2", "0.00"},
        {1.0005, "F3", "1.001"},
        {0.05f, "F1", "0.1"},
        {3.14159, "f2", "3.14"},
        {1234.5, "N", "1,234.50"},
        {-1234567.891, "N1", "-1,234,567.9"},
        {0.1234, "P", "12.34%"},
        {0.5, "P0", "50%"},
        {0.123456, "P3", "12.346%"},
        {-0.25, "p0", "-25%"},
        {1.0f, "P3", "100.000%"},
        {12345.678, "E", "1.234568E+004"},
        {0.000123, "e2", "1.23e-004"},
        {100.0f, "F3", "100.000"},
        {0.0, "F2", "0.00"},
    };
    Check(cases, std::size(cases));
}

// Without a precision a float keeps seven significant digits. Scientific form starts once the
// exponent reaches seven, so 1234567 stays plain and 1e7 does not, and at the small end with
// 0.00001. "R" adds the digits needed to read the same float back.
TEST(NumberFormat, GeneralFloatHasAtMostSevenDigits) {
    const Case cases[] = {
        {0.1f, "", "0.1"},
        {1e7f, "", "1E+07"},
        {123456.7f, "", "123456.7"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {2.0f, "", "2"},
        {0.15f, "", "0.15"},
        {-0.0f, "", "0"},
        {1.0f / 3.0f, "", "0.3333333"},
        {1.0000001f, "", "1"},
        {-1.5f, "", "-1.5"},
        {3.4028235e38f, "", "3.402823E+38"},
        {0.1f, "R", "0.1"},
        {1.0000001f, "R", "1.0000001"},
        {1234.5f, "G3", "1.23E+03"},
        {0.25f, "G", "0.25"},
    };
    Check(cases, std::size(cases));
}

// Fifteen digits hide the binary error in 0.1 + 0.2, while "R" and "G17" show it. The exponent
// switch moves with the precision: 1e15 turns scientific, the fifteen-digit integer does not. NaN
// and the infinities ignore the specifier.
TEST(NumberFormat, GeneralDoubleHasAtMostFifteenDigits) {
    const Case cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.0001234, "G3", "0.000123"},
        {kNaN, "", "NaN"},
        {kInf, "F2", "Infinity"},
        {-kInf, "", "-Infinity"},
        {-0.0, "", "0"},
    };
    Check(cases, std::size(cases));
}

// A '0' forces a digit and '#' prints only a significant one, so 0 under "#" is empty. Commas
// between digit places group thousands, while trailing ones each divide by 1000, taking 1234567
// under "#,," to "1". The section is chosen after rounding: -0.001 with one decimal becomes zero
// and takes the third section, "nil".
TEST(NumberFormat, CustomPatterns) {
    const Case cases[] = {
        {1.25, "0.#", "1.3"},
        {1.04, "0.#", "1"},
        {-0.04, "0.#", "0"},
        {1.05f, "0.#", "1.1"},
        {1.2, "0.#", "1.2"},
        {5.5, "###.00", "5.50"},
        {0.5, "###.00", ".50"},
        {1234.567, "###.00", "1234.57"},
        {0, "#", ""},
        {12, "#", "12"},
        {2.5, "0", "3"},
        {1.5f, "0", "2"},
        {-2.5, "0", "-3"},
        {999.6, "0", "1000"},
        {0.456, "0%", "46%"},
        {0.15f, "0%", "15%"},
        {1.5f, "0%", "150%"},
        {1234567, "#,##0", "1,234,567"},
        {5, "#,##0", "5"},
        {1234.5, "#,##0.00", "1,234.50"},
        {5, "0,000", "0,005"},
        {1000, "#,#", "1,000"},
        {1234567, "#,,", "1"},
        {-1.5, "0.00;(0.00)", "(1.50)"},
        {0, "0;-0;'zero'", "zero"},
        {-0.001, "0.0;(0.0);nil", "nil"},
        {12345, "0.0E+00", "1.2E+04"},
        {0.00012, "0.###E0", "1.2E-4"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {3.14159, "00.00", "03.14"},
        {0.125, "0.##", "0.13"},
        {-5, "0", "-5"},
        {uint32_t{7}, "000", "007"},
        {0.5, "0.0\xE2\x80\xB0", "500.0\xE2\x80\xB0"},
    };
    Check(cases, std::size(cases));
}

// A lone letter is read as a standard specifier, so an unknown one is an error. "D" and "X" accept
// integers only.
TEST(NumberFormat, RejectsUnknownSpecifiers) {
    EXPECT_THROW(NumberFormat::Format(5, "Q"), FormatException);
    EXPECT_THROW(NumberFormat::Format(1.5f, "D2"), FormatException);
    EXPECT_THROW(NumberFormat::Format(1.5, "X"), FormatException);
    // Not a standard form (letters beyond the first) is a custom pattern with literal text.
    EXPECT_EQ(NumberFormat::Format(5, "abc0"), "abc5");
}

TEST(CompositeFormat, PlaceholdersAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0}{1}", "a", 2), "a2");
    EXPECT_EQ(Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 100, 1, 2), "100:01:02");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // Spaces are accepted after the index and around the width, though not before the index. The
    // value is formatted first and then padded: "2.3" in width 4 gains one space.
    EXPECT_EQ(Format("[{0 , 4 :F1}]", 2.25), "[ 2.3]");
    EXPECT_EQ(Format("[{0,4}]", "汉字"), "[  汉字]");  // width counts UTF-16 units
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("([\\S\\s]{{{0}}})", 3), "([\\S\\s]{3})");
    // The first closing brace ends the placeholder and the remaining two form an escaped brace.
    EXPECT_EQ(Format("{0:0}}}", 5), "5}");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("{0:F3}%", 12.5f), "12.500%");
    EXPECT_EQ(Format("{0:yyyy/MM/dd}", DateTime(2024, 3, 5)), "2024/03/05");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3, 4)), "1.02:03:04");
    // The backslash reaches the formatter and makes the colon literal text. Three constructor
    // arguments mean hours, minutes and seconds; four start with days.
    EXPECT_EQ(Format("{0:hh\\:mm}", TimeSpan(2, 3, 0)), "02:03");
    EXPECT_EQ(Format("{0}", Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Format("{0}", nullptr), "");
    EXPECT_EQ(Format("{0}", 'x'), "x");
    EXPECT_EQ(Format("{0}", static_cast<short>(-3)), "-3");
    EXPECT_EQ(Format("{0}", 5000000000LL), "5000000000");
}

TEST(CompositeFormat, StrictFormRaisesClearErrors) {
    // Only argument 0 is supplied, so "{1}" fails as out of range while the other entries fail as
    // syntax.
    for (const char* bad : {"{0", "{1}", "}", "{a}", "{0,}", "{0:F2", "{ 0}", "{0,-}", "{0:{}"}) {
        try {
            Format(bad, 1);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const FormatException& e) {
            // The message must quote the whole format string, so a failing call can be found from
            // the error alone.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Format("{0:Q}", 1), FormatException);
    EXPECT_THROW(Format("{0:D2}", 1.5f), FormatException);
    EXPECT_THROW(Format("{0}"), FormatException);
}

TEST(CompositeFormat, SafeFormLeavesUnfilledPlaceholdersAsWritten) {
    struct SafeCase {
        const char* format;
        const char* expected;
    };
    // "{0:Q}" succeeds here because the argument is a string, which ignores the specifier; with
    // the number 5 further down, the same placeholder stays as written. Doubled braces still
    // collapse.
    const SafeCase cases[] = {
        {"{0}{1}", "a{1}"},
        {"{0:Q}/{0}", "a/a"},
        {"{", "{"},
        {"}", "}"},
        {"{0", "{0"},
        {"{{0}}", "{0}"},
        {"x{5,3:F2}y", "x{5,3:F2}y"},
        {"{0,3}", "  a"},
        {"{a}{0}", "{a}a"},
        {"{}", "{}"},
    };
    const FormatArg arg[] = {"a"};
    for (const SafeCase& c : cases) {
        std::string problem;
        EXPECT_EQ(StringFormat::SafeFormatList(c.format, arg, &problem), c.expected) << c.format;
    }
    std::string problem;
    EXPECT_EQ(StringFormat::SafeFormatList("{0} and {1}", arg, &problem), "a and {1}");
    EXPECT_NE(problem.find("{1}"), std::string::npos) << problem;
    // problem still holds the text of the previous call, so this also proves that a successful
    // call clears it.
    EXPECT_EQ(StringFormat::SafeFormatList("{0}!", arg, &problem), "a!");
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(SafeFormat("{0:Q}", 5), "{0:Q}");
    EXPECT_EQ(SafeFormat("{0}%", 5), "5%");
}

TEST(MathRound, HalvesToEvenByDefault) {
    struct RoundCase {
        double in, even, away;
    };
    // The last two rows defeat an implementation that adds 0.5 and takes the floor.
    // 0.49999999999999994 + 0.5 rounds up to 1.0 in double arithmetic, and 4503599627370497 + 0.5
    // rounds to the next even integer.
    const RoundCase cases[] = {
        {0.5, 0, 1},
        {1.5, 2, 2},
        {2.5, 2, 3},
        {-0.5, -0.0, -1},
        {-1.5, -2, -2},
        {-2.5, -2, -3},
        {2.4, 2, 2},
        {2.6, 3, 3},
        {0.49999999999999994, 0, 0},
        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Math::Round(c.in), c.even) << c.in;
        EXPECT_EQ(Math::Round(c.in, MidpointRounding::AwayFromZero), c.away) << c.in;
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(Math::Round(-0.4)));
    // 1.125 is exact in binary and therefore a true tie at two decimals: 112.5 goes to 112 or 113
    // depending on the mode.
    EXPECT_DOUBLE_EQ(Math::Round(1.125, 2), 1.12);
    EXPECT_DOUBLE_EQ(Math::Round(1.125, 2, MidpointRounding::AwayFromZero), 1.13);
    EXPECT_DOUBLE_EQ(Math::Round(-1.125, 2, MidpointRounding::AwayFromZero), -1.13);
    EXPECT_THROW(Math::Round(1.0, 16), std::invalid_argument);
    // Mod and FloorDiv round the quotient down, so -1 is -1 * 5 + 4. The built-in operators
    // truncate and would give remainder -1 and quotient 0.
    EXPECT_EQ(Math::Mod(-1, 5), 4);
    EXPECT_EQ(Math::FloorDiv(-1, 5), -1);
    EXPECT_THROW(Math::Mod(1, 0), std::domain_error);
}
