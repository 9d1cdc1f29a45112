/*
 * Walks the text once, byte by byte, as a small state machine: `quoted` says whether separators
 * and line breaks are content or structure. Bytes gather in `field`, endField moves it into `row`,
 * and endRow moves that into `rows`. An empty line gives a row of one empty field, so a returned
 * row is never without fields.
 */
#include "platform/i18n/CsvReader.h"

#include "platform/base/FormatException.h"

namespace platform {

std::vector<CsvReader::Row> CsvReader::Parse(std::string_view text, char separator) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;      // inside a quoted part
    bool rowStarted = false;  // the current row has content or a separator
    int line = 1;
    int quoteLine = 0;  // where the open quote began
    auto endField = [&] {
        row.push_back(std::move(field));
        // A moved-from string has unspecified content, so it is cleared before reuse.
        field.clear();
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // In "\r\n" only the '\n' counts, so a quoted break adds one line.
                if (c == '\n' || (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))) {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        // A quote opens a quoted part only while the field is empty; in ab"c it is plain text.
        if (c == '"' && field.empty()) {
            quoted = true;
            quoteLine = line;
            rowStarted = true;
        } else if (c == separator) {
            endField();
            rowStarted = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++line;
            endRow();
        } else {
            field += c;
            rowStarted = true;
        }
    }
    if (quoted) {
        throw FormatException("CSV: the quoted field that begins on line " +
                              std::to_string(quoteLine) + " is never closed");
    }
    // "a," at the end still gives "a" and an empty field.
    if (rowStarted || !field.empty()) {
        endRow();
    }
    return rows;
}

}  // namespace platform
