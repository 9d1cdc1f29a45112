// Reads a spreadsheet saved as CSV (the language sheet): fields split by a one-byte separator, quoted
// fields ("...") that may hold separators, line breaks and doubled quotes (""), rows ended by "\r\n",
// "\n" or "\r". A UTF-8 byte-order mark at the start is skipped; a last line break adds no empty row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CsvReader {
public:
    using Row = std::vector<std::string>;

    // FormatException (with the line number) for a quoted field that is never closed.
    static std::vector<Row> Parse(std::string_view text, char separator = ',');
};

}  // namespace platform
