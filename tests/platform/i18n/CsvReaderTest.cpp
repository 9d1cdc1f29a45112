// The CSV reader of the language sheet.
#include <gtest/gtest.h>

#include "platform/base/FormatException.h"
#include "platform/i18n/CsvReader.h"

namespace platform {
namespace {

using Rows = std::vector<CsvReader::Row>;

TEST(CsvReaderTest, FieldsQuotesAndLineBreaks) {
    // The break after "a,b\n" ends its row and starts none, while the blank line in "a\n\nb" is a
    // row of one empty field, not a row without fields.
    const struct {
        const char* Case;
        std::string Text;
        Rows Expected;
    } cases[] = {
        {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"last line break adds no row", "a,b\n", {{"a", "b"}}},
        {"CRLF and CR", "a\r\nb\rc", {{"a"}, {"b"}, {"c"}}},
        {"empty fields", ",x,", {{"", "x", ""}}},
        {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}},
        {"line break inside quotes", "\"line1\nline2\",x\ny", {{"line1\nline2", "x"}, {"y"}}},
        {"CRLF inside quotes stays", "\"a\r\nb\"", {{"a\r\nb"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
        {"empty quoted field", "\"\",b", {{"", "b"}}},
        {"quote inside an unquoted field is text", "ab\"c,d", {{"ab\"c", "d"}}},
        {"byte-order mark", "\xEF\xBB\xBFKey,Korean", {{"Key", "Korean"}}},
        {"UTF-8 texts", "登录,로그인", {{"登录", "로그인"}}},
        {"blank line is an empty row", "a\n\nb", {{"a"}, {""}, {"b"}}},
    };
    for (const auto& c : cases) {
        // Whole rows are compared, so an extra or absent row or field fails too.
        EXPECT_EQ(CsvReader::Parse(c.Text), c.Expected) << c.Case;
    }
    // With ';' as the separator the comma is plain text and needs no quotes.
    EXPECT_EQ(CsvReader::Parse("a;b,c", ';'), (Rows{{"a", "b,c"}}));
}

TEST(CsvReaderTest, AnUnclosedQuoteIsRefusedWithItsLine) {
    try {
        // The quote opens on the third line and the text runs out on the fourth. The error must
        // name the line of the opening quote, which is where the sheet needs mending.
        CsvReader::Parse("Key,Korean\nok,fine\n\"broken,\nnext");
        FAIL() << "no error";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
