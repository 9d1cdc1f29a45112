// One boxed argument of composite formatting: a number, a boolean, a text, a date-time or a
// duration, formatted on demand with the format text of its placeholder.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace platform {

class FormatArg {
public:
    enum class Type {
        Int32,
        Int64,
        UInt32,
        UInt64,
        Float,
        Double,
        Bool,
        String,
        DateTime,
        TimeSpan
    };

    // Integers pick the 32- or 64-bit form by size and signedness (char types are excluded:
    // a char is a one-character text).
    template <class T>
    requires std::integral<T> &&
        (!std::same_as<T, bool>)&&(!std::same_as<T, char>)&&(!std::same_as<T, char8_t>)&&(
            !std::same_as<T, char16_t>)&&(!std::same_as<T, char32_t>)FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                type_ = Type::Int32;
            } else {
                type_ = Type::Int64;
            }
            i_ = static_cast<int64_t>(v);
        } else {
            if constexpr (sizeof(T) <= 4) {
                type_ = Type::UInt32;
            } else {
                type_ = Type::UInt64;
            }
            u_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(float v) : type_(Type::Float), f_(v) {}
    FormatArg(double v) : type_(Type::Double), d_(v) {}
    FormatArg(bool v) : type_(Type::Bool), b_(v) {}
    FormatArg(char c) : type_(Type::String), s_(1, c) {}
    FormatArg(const char* s) : type_(Type::String), s_(s ? s : "") {}
    FormatArg(std::string_view s) : type_(Type::String), s_(s) {}
    FormatArg(const std::string& s) : type_(Type::String), s_(s) {}
    FormatArg(std::string&& s) : type_(Type::String), s_(std::move(s)) {}
    FormatArg(std::nullptr_t) : type_(Type::String) {}
    FormatArg(DateTime v) : type_(Type::DateTime), i_(v.Ticks()), kind_(v.Kind()) {}
    FormatArg(TimeSpan v) : type_(Type::TimeSpan), i_(v.Ticks()) {}
    // Any other value with a ToString() member is boxed as its text (vectors, records).
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    } &&(!std::same_as<T, DateTime>)&&(!std::same_as<T, TimeSpan>)FormatArg(const T& v)
        : type_(Type::String), s_(v.ToString()) {
    }

    Type GetType() const { return type_; }
    // Text of the value for a placeholder's format (empty: the default text). Numbers, dates and
    // durations throw FormatException for a format they do not accept; texts and booleans
    // ignore the format. Booleans read "True" and "False".
    std::string ToString(std::string_view format = {}) const;

private:
    Type type_;
    union {
        int64_t i_;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
    };
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    std::string s_;
};

}  // namespace platform
