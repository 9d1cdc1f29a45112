// The text forms that form parameters take: integers in decimal, booleans as "True"/"False",
// floating-point values in their default decimal form, messages as their JSON text, protocol enums
// by name, strings unchanged; arrays expand to one text per element.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <google/protobuf/generated_enum_reflection.h>

namespace google::protobuf {
class Message;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace Orvex::Net {

// Raised when a parameter's value (or an element of an array value) is absent.
class NullParameterError : public std::invalid_argument {
public:
    explicit NullParameterError(const std::string& key);
};

class RestRequestParameter {
public:
    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Text(
        float value);  // the default form: at most 7 significant digits, "1E+07"
    static std::string Text(
        double value);  // the default form: at most 15 significant digits, "1E+15"
    static std::string Text(std::string_view value) { return std::string(value); }
    static std::string Text(const google::protobuf::Message& value);  // the JSON mapping's text
    static std::string EnumText(const google::protobuf::EnumDescriptor* descriptor, int value);

    // Appends the texts of `value` to `out`: one per element for arrays, else exactly one.
    template <class V>
    static void AppendTexts(const std::string& key, const V& value, std::vector<std::string>& out);

private:
    template <class V>
    static std::string One(const std::string& key, const V& value);

    template <class V>
    struct IsArray : std::false_type {};
    template <class E, class A>
    struct IsArray<std::vector<E, A>> : std::true_type {};
    template <class E, std::size_t N>
    struct IsArray<std::array<E, N>> : std::true_type {};
    template <class E, std::size_t N>
    struct IsArray<std::span<E, N>> : std::true_type {};

    template <class V>
    struct IsRepeatedMessages : std::false_type {};
    template <class E>
    struct IsRepeatedMessages<google::protobuf::RepeatedPtrField<E>> : std::true_type {};

public:
    // A value of exactly one text: neither an array nor an optional one.
    template <class V>
    static constexpr bool IsOne =
        !IsArray<std::remove_cvref_t<V>>::value && !(requires(const V& v) {
            v.has_value();
            *v;
        } && !std::is_pointer_v<std::remove_cvref_t<V>>);
    // That one text (AppendTexts' one element).
    template <class V>
    static std::string OneText(const std::string& key, const V& value) {
        return One(key, value);
    }
};

template <class V>
std::string RestRequestParameter::One(const std::string& key, const V& value) {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, bool>) {
        return Text(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return Text(value);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value == nullptr)
            throw NullParameterError(key);
        return std::string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Text(std::string_view(value));
    } else if constexpr (google::protobuf::is_proto_enum<T>::value) {
        return EnumText(google::protobuf::GetEnumDescriptor<T>(), static_cast<int>(value));
    } else if constexpr (std::is_base_of_v<google::protobuf::Message, T>) {
        return Text(static_cast<const google::protobuf::Message&>(value));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<google::protobuf::Message,
                                           std::remove_cv_t<std::remove_pointer_t<T>>>) {
        if (value == nullptr)
            throw NullParameterError(key);
        return Text(static_cast<const google::protobuf::Message&>(*value));
    } else if constexpr (IsRepeatedMessages<T>::value) {
        std::string text = "[";
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                text += ",";
            first = false;
            text += Text(static_cast<const google::protobuf::Message&>(element));
        }
        return text + "]";
    } else {
        static_assert(sizeof(T) == 0, "no form text for this parameter type");
    }
}

template <class V>
void RestRequestParameter::AppendTexts(const std::string& key, const V& value,
                                       std::vector<std::string>& out) {
    using T = std::remove_cvref_t<V>;
    if constexpr (IsArray<T>::value) {
        for (const auto& element : value)
            out.push_back(One(key, element));
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         } &&
                         !std::is_pointer_v<T>) {
        if (!value.has_value())
            throw NullParameterError(key);
        AppendTexts(key, *value, out);
    } else {
        out.push_back(One(key, value));
    }
}

}  // namespace Orvex::Net
