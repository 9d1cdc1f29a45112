// A socket push body or reply text read as its message: a body that does not parse is dropped and
// logged, so the rules never see it; and the decimal numbers that push texts carry.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

template <class Msg>
std::optional<Msg> ParsePushBody(std::string_view body) {
    try {
        return SchemaCodec::ParseBinary<Msg>(body);
    } catch (const SchemaError& e) {
        Flint::FlintLog::LogError(std::string(Msg::descriptor()->name()) + " dropped: " + e.what());
        return std::nullopt;
    }
}

// The whole text as one decimal number of T; nothing for anything else (blanks, signs out of range,
// trailing characters).
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace Orvex::Data
