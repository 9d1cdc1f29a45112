// TableValue: one loosely typed value of a key-value table read by FlintExtensions' table readers:
// nothing, a boolean, an integer, a floating-point number or a text. Hashtable is such a table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Flint {

class TableValue {
public:
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

    TableValue() = default;                              // nothing
    TableValue(std::nullptr_t) {}                        // NOLINT: table values are written plainly
    TableValue(bool v) : value_(v) {}                    // NOLINT
    TableValue(std::int32_t v) : value_(v) {}            // NOLINT
    TableValue(std::int64_t v) : value_(v) {}            // NOLINT
    TableValue(double v) : value_(v) {}                  // NOLINT
    TableValue(std::string v) : value_(std::move(v)) {}  // NOLINT
    TableValue(std::string_view v) : value_(std::string(v)) {}  // NOLINT
    TableValue(const char* v) : value_(std::string(v)) {}       // NOLINT

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Storage& Value() const { return value_; }

    // The general conversions of boxed values: fractions round half to even, texts are read as
    // invariant numbers or "True"/"False", nothing is 0 or false. Throw platform::FormatException or
    // platform::OverflowException when the value does not convert.
    std::int32_t ToInt32() const;
    bool ToBoolean() const;
    double ToDouble() const;
    // The text form ("True"/"False" for booleans); throws std::logic_error for nothing.
    std::string ToString() const;

    friend bool operator==(const TableValue&, const TableValue&) = default;

private:
    Storage value_;
};

using Hashtable = std::unordered_map<std::string, TableValue>;

}  // namespace Flint
