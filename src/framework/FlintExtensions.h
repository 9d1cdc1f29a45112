// FlintExtensions: helpers used everywhere: random picks from lists and enumerations, small list helpers,
// readers of loosely typed tables with fallbacks, Unix-time conversions on the local-time epoch, integer
// and text helpers, number words and the translation of term keys.
//
// Random picks draw either from a generator the caller passes (anything with Next(n) uniform in [0, n),
// such as the battle's random stream) or from the engine's shared generator.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/TableValue.h"
#include "platform/base/DateTime.h"

namespace platform {
class Component;
}

namespace Flint {

class ITranslationProvider;

// The declared values of an enumeration, for GetRandomEnum; specialise with `static constexpr std::array values`.
template <class E>
struct FlintEnumValues;

template <class R>
concept RandomStream = requires(R& r, int n) {
    { r.Next(n) } -> std::convertible_to<int>;
};

class FlintExtensions {
public:
    // --- random picks ---------------------------------------------------------------------------

    // The element at the index `random` draws in [0, count); std::out_of_range on an empty list.
    template <class T, RandomStream R>
    static const T& PickRandom(const std::vector<T>& list, R& random) {
        return list.at(static_cast<std::size_t>(random.Next(static_cast<int>(list.size()))));
    }
    // An element drawn uniformly with the engine's shared generator; std::out_of_range on an empty list.
    template <class T>
    static const T& PickRandom(const std::vector<T>& list) {
        return list.at(static_cast<std::size_t>(SharedRange(0, static_cast<int>(list.size()))));
    }
    // The same over any sequence.
    template <class Range>
    static auto GetRandomItem(const Range& sequence) {
        const auto count = std::distance(std::begin(sequence), std::end(sequence));
        if (count <= 0) throw std::out_of_range("Index was out of range.");
        auto it = std::begin(sequence);
        std::advance(it, SharedRange(0, static_cast<int>(count)));
        return *it;
    }
    // A random element that avoids `exclude` where it can: when the draw hits it, its neighbour (the one
    // after, or before at the end) is taken untested. T{} for an empty list or for [exclude].
    template <class T>
    static T PickRandomExclude(const std::vector<T>& list, const T& exclude) {
        if (list.empty() || (list.size() == 1 && list[0] == exclude)) return T{};
        const std::size_t i = static_cast<std::size_t>(SharedRange(0, static_cast<int>(list.size())));
        if (list[i] == exclude) return i + 1 == list.size() ? list[i - 1] : list[i + 1];
        return list[i];
    }
    // Reseeds the engine's shared generator with `seed`, then draws one of E's declared values (in
    // ascending order as unsigned numbers); T{} when E is not an enumeration. The component is not used.
    template <class E>
    static E GetRandomEnum(const platform::Component* script, std::int32_t seed);
    // Reorders the list in place, every order equally likely, with the engine's shared generator.
    template <class T>
    static void Reshuffle(std::vector<T>& list) {
        for (std::size_t p = list.size(); p-- > 1;) {
            const std::size_t j = static_cast<std::size_t>(SharedRange(0, static_cast<int>(p) + 1));
            std::swap(list[p], list[j]);
        }
    }

    // --- list helpers ---------------------------------------------------------------------------

    template <class T>
    static void Push(std::vector<T>& list, T obj) {
        list.push_back(std::move(obj));
    }
    // T{} on an empty list; else the last element, after removing the first element equal to it.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = list.back();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == last) {
                list.erase(it);
                break;
            }
        }
        return last;
    }
    template <class T>
    static bool Empty(const std::vector<T>& list) {
        return list.empty();
    }

    // --- table readers: the default when the key is missing or its value does not convert --------
    // (a value that does not convert also logs "Error get member: <key>;<message>" as a warning).
    static std::int32_t OptInt(const Hashtable& ht, const std::string& key, std::int32_t defaultValue = 0);
    static std::string OptString(const Hashtable& ht, const std::string& key, const std::string& defaultValue = "");
    static bool OptBool(const Hashtable& ht, const std::string& key, bool defaultValue = false);
    static double OptDouble(const Hashtable& ht, const std::string& key, double defaultValue = 0.0);
    static void Put(Hashtable& ht, const std::string& key, TableValue value);

    // --- Unix time on the local-time epoch ------------------------------------------------------
    // True Unix time for local date-times; shifted by the device's UTC offset for UTC ones.

    // The Unix epoch in device local time (local kind).
    static platform::DateTime unixBaseTime();
    // Whole seconds from the epoch, truncated toward zero.
    static std::int64_t DataTime2UnixTime(const platform::DateTime& time);
    // The same as 32 bits, saturated.
    static std::int32_t toUnixtimestamp(const platform::DateTime& time);
    // The epoch plus `unixtime` seconds (local kind).
    static platform::DateTime FromUnixTime(const platform::DateTime& ignored, std::int32_t unixtime);

    // --- other helpers --------------------------------------------------------------------------

    // The remainder of a / b moved into [0, b) for b > 0; std::domain_error for b = 0.
    static std::int32_t AbsMod(std::int32_t a, std::int32_t b);
    // The first `length` UTF-16 units of `str` when it is longer, else `str`.
    static std::string Clamp(std::string_view str, std::int32_t length);
    // The number word of 1 to 5 in the current language; empty for other numbers.
    static std::string Num2NumCode(const platform::Component* script, std::int32_t num);
    // The translation of a term key in the current language (the key itself without a provider).
    static std::string ToLocalization(std::string_view term);

    // The localization layer's provider of translations; null to remove it.
    static void SetTranslationProvider(ITranslationProvider* provider);

private:
    // The engine's shared generator: [min, max), min when max <= min; and its reseeding.
    static int SharedRange(int min, int max);
    static void SharedInitState(std::int32_t seed);
};

template <class E>
E FlintExtensions::GetRandomEnum(const platform::Component*, std::int32_t seed) {
    if constexpr (!std::is_enum_v<E>) {
        return E{};
    } else {
        SharedInitState(seed);
        auto values = FlintEnumValues<E>::values;
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::sort(values.begin(), values.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values[static_cast<std::size_t>(SharedRange(0, static_cast<int>(values.size())))];
    }
}

}  // namespace Flint
