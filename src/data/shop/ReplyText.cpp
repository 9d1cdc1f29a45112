/*
 * Parses the small data texts carried in replies. The number readers and the id part of a name
 * share one strict parser, and a failed parse is logged and answered with an empty optional, so
 * callers must test the result before using it.
 */
#include "data/shop/ReplyText.h"

#include <charconv>

#include "framework/FlintLog.h"

namespace Orvex::Data {

namespace {

template <class T>
std::optional<T> Whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a", " 12" and "+12" fail, as do an empty text and a
    // number out of range for T. A minus sign fails for unsigned types.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

void ReplyText::LogUnreadable(std::string_view what, std::string_view text) {
    Flint::FlintLog::LogError(std::string(what) + ": unreadable text \"" + std::string(text) +
                              "\"");
}

std::optional<std::int64_t> ReplyText::Integer(std::string_view text, std::string_view what) {
    auto value = Whole<std::int64_t>(text);
    if (!value)
        LogUnreadable(what, text);
    return value;
}

std::optional<std::int64_t> ReplyText::FirstInteger(std::string_view text, std::string_view what) {
    // Without a comma the whole text is taken. Whatever follows the first comma is not checked, so
    // "3,x" gives 3.
    return Integer(text.substr(0, text.find(',')), what);
}

std::optional<std::vector<std::int64_t>> ReplyText::Integers(std::string_view text,
                                                             std::size_t count,
                                                             std::string_view what) {
    std::vector<std::int64_t> values;
    std::string_view rest = text;
    for (std::size_t i = 0; i < count; ++i) {
        // The last piece takes all the remaining text, so surplus numbers fail: "1,2,3" with count
        // 2 leaves "2,3", which is not an integer. Too few numbers fail on the missing comma.
        const auto comma = i + 1 < count ? rest.find(',') : std::string_view::npos;
        const auto value = Whole<std::int64_t>(rest.substr(0, comma));
        if (!value || (i + 1 < count && comma == std::string_view::npos)) {
            LogUnreadable(what, text);
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma != std::string_view::npos)
            rest.remove_prefix(comma + 1);
    }
    return values;
}

std::optional<std::pair<std::string, std::optional<std::uint32_t>>> ReplyText::NameAndId(
    std::string_view text, std::string_view what) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::pair{std::string(text), std::optional<std::uint32_t>()};
    // Splits at the first comma: "abc,7" gives "abc" and 7, while "abc," and "a,b,7" are rejected
    // because the rest is not a plain number.
    const auto id = Whole<std::uint32_t>(text.substr(comma + 1));
    if (!id) {
        LogUnreadable(what, text);
        return std::nullopt;
    }
    return std::pair{std::string(text.substr(0, comma)), id};
}

}  // namespace Orvex::Data
