// The data texts that replies carry in Message: decimal numbers, comma-separated numbers, a name with
// an optional id, and records as proto3 JSON. Each reader answers nothing for a text that does not
// parse and logs it, so a rule skips only what the text carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex::Data {

struct ReplyText {
    // The whole text as one decimal integer.
    static std::optional<std::int64_t> Integer(std::string_view text, std::string_view what);
    // The first of comma-separated decimal integers ("3,5" -> 3).
    static std::optional<std::int64_t> FirstInteger(std::string_view text, std::string_view what);
    // Exactly `count` comma-separated decimal integers ("12,5,-3"), in order.
    static std::optional<std::vector<std::int64_t>> Integers(std::string_view text,
                                                             std::size_t count,
                                                             std::string_view what);
    // "name" or "name,<unsigned id>"; the id is absent without a comma.
    static std::optional<std::pair<std::string, std::optional<std::uint32_t>>> NameAndId(
        std::string_view text, std::string_view what);
    // The record's proto3 JSON merged into `record` (left as it was when the text does not parse).
    template <class Record>
    static bool Json(std::string_view text, Record& record, std::string_view what);

    static void LogUnreadable(std::string_view what, std::string_view text);
};

}  // namespace Orvex::Data

#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

template <class Record>
bool ReplyText::Json(std::string_view text, Record& record, std::string_view what) {
    try {
        record = SchemaCodec::ParseJson<Record>(text);
        return true;
    } catch (const SchemaError&) {
        LogUnreadable(what, text);
        return false;
    }
}

}  // namespace Orvex::Data
