/*
 * Offers shared helpers for table lookups, Unix time, arithmetic, text and random numbers. The Opt
 * readers go through one template and differ in the conversion they pass in. The time helpers
 * measure from unixBaseTime, so they take and give local times. The text helpers ask the provider
 * set by SetTranslationProvider and fall back on built-in text or the term itself while none is
 * set.
 */
#include "framework/FlintExtensions.h"

#include <exception>
#include <limits>

#include "framework/ITranslationProvider.h"
#include "platform/base/Random.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/Utf.h"
#include "platform/engine/EngineLog.h"

namespace Flint {

namespace {

ITranslationProvider*& TranslationProviderSlot() {
    // Holds a borrowed pointer: the provider must stay alive until it is replaced or cleared with
    // null.
    static ITranslationProvider* provider = nullptr;
    return provider;
}

std::string MessageOf(const std::exception& e) {
    return e.what();
}

// Reads the key's value with `convert`; the default when missing or when the conversion fails.
template <class T, class F>
T Opt(const Hashtable& ht, const std::string& key, T defaultValue, F convert) {
    auto it = ht.find(key);
    if (it == ht.end())
        return defaultValue;
    // A missing key gives the default silently; a value that fails to convert also logs a warning,
    // so bad data stays visible.
    try {
        return convert(it->second);
    } catch (const std::exception& e) {
        platform::EngineLog::Warning("Error get member: " + key + ";" + MessageOf(e));
        return defaultValue;
    }
}

}  // namespace

std::int32_t FlintExtensions::OptInt(const Hashtable& ht, const std::string& key,
                                     std::int32_t defaultValue) {
    return Opt(ht, key, defaultValue, [](const TableValue& v) { return v.ToInt32(); });
}

std::string FlintExtensions::OptString(const Hashtable& ht, const std::string& key,
                                       const std::string& defaultValue) {
    return Opt(ht, key, defaultValue, [](const TableValue& v) { return v.ToString(); });
}

bool FlintExtensions::OptBool(const Hashtable& ht, const std::string& key, bool defaultValue) {
    return Opt(ht, key, defaultValue, [](const TableValue& v) { return v.ToBoolean(); });
}

double FlintExtensions::OptDouble(const Hashtable& ht, const std::string& key,
                                  double defaultValue) {
    return Opt(ht, key, defaultValue, [](const TableValue& v) { return v.ToDouble(); });
}

void FlintExtensions::Put(Hashtable& ht, const std::string& key, TableValue value) {
    ht[key] = std::move(value);
}

platform::DateTime FlintExtensions::unixBaseTime() {
    // Computed on each use, so a change of the device's zone during the run is followed.
    return platform::DateTime::UnixEpoch().ToLocalTime();
}

std::int64_t FlintExtensions::DataTime2UnixTime(const platform::DateTime& time) {
    // Integer division drops the fraction towards zero, so half a second before the epoch gives 0,
    // not -1.
    return (time.Ticks() - unixBaseTime().Ticks()) / platform::TimeSpan::TicksPerSecond;
}

std::int32_t FlintExtensions::toUnixtimestamp(const platform::DateTime& time) {
    const std::int64_t seconds = DataTime2UnixTime(time);
    // Saturates at the 32-bit limits, since a plain cast would wrap: 2147483648 seconds would turn
    // into a negative time.
    if (seconds > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

platform::DateTime FlintExtensions::FromUnixTime(const platform::DateTime&, std::int32_t unixtime) {
    return unixBaseTime().AddSeconds(unixtime);
}

std::int32_t FlintExtensions::AbsMod(std::int32_t a, std::int32_t b) {
    // Remainder by zero is undefined behaviour in C++, so it is turned into an exception first.
    if (b == 0)
        throw std::domain_error("Attempted to divide by zero.");
    if (b == -1)
        return 0;  // every integer is a multiple of -1 (and INT_MIN % -1 must not be evaluated)
    const std::int32_t r = a % b;
    // A C++ remainder takes the sign of a; for a positive b this lifts it into 0 to b - 1: -7 and
    // 3 give r = -1, then 2.
    return r < 0 ? r + b : r;
}

std::string FlintExtensions::Clamp(std::string_view str, std::int32_t length) {
    // Lengths count UTF-16 units and compare as signed 64-bit values; as unsigned, a length of -1
    // would turn huge and return the whole text instead of reaching the throw below.
    if (static_cast<std::int64_t>(platform::Utf::Utf16Length(str)) <= length)
        return std::string(str);
    if (length < 0)
        throw platform::ArgumentOutOfRangeException("length");
    return platform::Utf::Substring(str, 0, static_cast<std::size_t>(length));
}

std::string FlintExtensions::TextById(std::int32_t id, std::string_view builtIn) {
    if (ITranslationProvider* provider = TranslationProviderSlot())
        return provider->GetTransResultById(id);
    return std::string(builtIn);
}

std::string FlintExtensions::Num2NumCode(const platform::Component*, std::int32_t num) {
    struct Word {
        std::int32_t textId;
        const char* builtIn;  // the source text of the id
    };
    static constexpr Word words[] = {
        {10618, "一"}, {10619, "二"}, {10118, "三"}, {10117, "四"}, {10620, "五"}};
    if (num < 1 || num > 5)
        return {};
    // num is 1 to 5 here, so 3 reads index 2: id 10118, or its built-in text without a provider.
    const Word& w = words[num - 1];
    if (ITranslationProvider* provider = TranslationProviderSlot())
        return provider->GetTransResultById(w.textId);
    return w.builtIn;
}

std::string FlintExtensions::ToLocalization(std::string_view term) {
    if (ITranslationProvider* provider = TranslationProviderSlot())
        return provider->GetTermTranslation(term);
    return std::string(term);
}

void FlintExtensions::SetTranslationProvider(ITranslationProvider* provider) {
    TranslationProviderSlot() = provider;
}

int FlintExtensions::SharedRange(int min, int max) {
    return platform::Random::Range(min, max);
}

void FlintExtensions::SharedInitState(std::int32_t seed) {
    // Seeds the generator SharedRange draws from, so a repeatable sequence needs this call first.
    platform::Random::InitState(seed);
}

}  // namespace Flint
