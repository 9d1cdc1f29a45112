// EventKey: the key of a FlintNotification event list: an integer, enumeration or text value, compared
// by type and value like a boxed key (an enumeration value never equals the same plain integer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

namespace Flint {

class EventKey {
public:
    template <class K>
    requires(std::is_integral_v<K> || std::is_enum_v<K>)
        EventKey(K key)  // NOLINT: keys are written as plain values
        : type_(typeid(K)), value_(static_cast<std::int64_t>(key)) {}
    EventKey(std::string key) : type_(typeid(std::string)), value_(std::move(key)) {}  // NOLINT
    EventKey(std::string_view key) : EventKey(std::string(key)) {}                     // NOLINT
    EventKey(const char* key) : EventKey(std::string(key)) {}                          // NOLINT

    friend bool operator==(const EventKey&, const EventKey&) = default;
    std::size_t Hash() const;

private:
    std::type_index type_;
    std::variant<std::int64_t, std::string> value_;
};

}  // namespace Flint
