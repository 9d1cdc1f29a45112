/*
 * Turns numbers, time spans and attribute descriptions into label text. The number overloads all
 * widen to double and go through one table of units, scanned from the largest down. Descriptions
 * are read code point by code point by ParseAttributeDescription, which the label setter and
 * GetAttribute both call, so a change to its rules reaches both. The names of equipment attributes
 * come from a map that is built once and then shared.
 */
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI::MenuBaseExtensions {
namespace {

// One row of the unit table: Min with AtLeast decides whether the row applies, Step is a tenth of
// the unit and Divisor scales the value to it.
struct Unit {
    double Min;
    bool AtLeast;  // >= from the trillions up, > below
    double Divisor;
    double Step;
    const char* Suffix;
    bool AsFloat;  // the value is first rounded to single precision
};

// The first matching row wins, so the rows must stay in descending order. Exactly 1e12 passes the
// >= test and gives "1T", while exactly 1e9 fails its > test, falls to the next row and gives
// "1000M".
constexpr Unit kUnits[] = {
    {1e27, true, 1e27, 1e26, "G", true}, {1e24, true, 1e24, 1e23, "Y", true},
    {1e21, true, 1e21, 1e20, "Z", true}, {1e18, true, 1e18, 1e17, "E", true},
    {1e15, true, 1e15, 1e14, "P", true}, {1e12, true, 1e12, 1e11, "T", true},
    {1e9, false, 1e9, 1e8, "B", false},  {1e6, false, 1e6, 1e5, "M", false},
    {1e3, false, 1e3, 100, "K", false},
};

// The custom format "0.#": at most one decimal, halves away from zero, no trailing zero.
std::string OneDecimal(double value) {
    const double tenths = std::round(value * 10.0);
    char buffer[64];
    if (std::fmod(tenths, 10.0) == 0.0)
        std::snprintf(buffer, sizeof buffer, "%.0f", tenths / 10.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
    std::string text(buffer);
    // A small negative such as -0.04 rounds to negative zero, which printf writes with its sign.
    return text == "-0" ? "0" : text;
}

std::string Whole(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
    std::string text(buffer);
    return text == "-0" ? "0" : text;
}

std::string TwoDigits(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

// The next code point of UTF-8 text at i (advancing i); 0xFFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // The caller must keep i below text.size(). One byte is consumed even when the sequence turns
    // out broken, so a loop over the text always moves on.
    const auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80)
        return c;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
    // 0xBF) gives -1.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra > text.size())
        return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: for a three-byte character 0x3F >> 2 is
    // 0x0F, and each further byte adds six bits.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

bool IsNameChar(char32_t cp) {
    return (cp >= 0x0800 && cp <= 0xD7FF) || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x3000 || cp == 0xA0;
}

}  // namespace

// The remainder below a tenth of the unit is taken off before dividing: 1999 loses 99 and gives
// "1.9K". fmod keeps the sign of its first argument, so negatives are cut toward zero as well:
// -1550 gives "-1.5K".
std::string ToFormattedString(double source) {
    const double a = std::fabs(source);
    for (const Unit& u : kUnits) {
        if (u.AtLeast ? a >= u.Min : a > u.Min) {
            const double value =
                u.AsFloat ? static_cast<double>(static_cast<float>(source)) : source;
            return OneDecimal((value - std::fmod(source, u.Step)) / u.Divisor) + u.Suffix;
        }
    }
    return Whole(source);
}
std::string ToFormattedString(float source) {
    return ToFormattedString(static_cast<double>(source));
}
std::string ToFormattedString(std::int32_t source) {
    return ToFormattedString(static_cast<double>(source));
}
std::string ToFormattedString(std::int64_t source) {
    return ToFormattedString(static_cast<double>(source));
}
std::string ToFormattedFigure(std::int32_t source) {
    return ToFormattedString(static_cast<double>(source));
}

// Hours are the total of the span and do not wrap at a day: one day and three hours starts with
// "27:".
std::string ToShortTimeString(const platform::TimeSpan& ts) {
    const auto hours = static_cast<long long>(ts.TotalHours());
    const auto part = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return std::to_string(hours) + ":" + part(ts.Minutes()) + ":" + part(ts.Seconds());
}

void ShowCountDown(const platform::TimeSpan& left, platform::ui::UiLabel* time) {
    UI::SetText(time, TwoDigits(static_cast<long long>(left.TotalHours())) + ":" +
                          TwoDigits(left.Minutes()) + ":" + TwoDigits(left.Seconds()));
}

void ParseAttributeDescription(std::string_view description, std::string& des, std::string& num) {
    std::string text(description);
    // The search starts over after each replacement, so several spaces before a percent sign all
    // go: "5  %" becomes "5 %", then "5%".
    for (std::size_t at; (at = text.find(" %")) != std::string::npos;)
        text.replace(at, 2, "%");
    des.clear();
    num.clear();
    std::size_t i = 0;
    // Byte offset just after the last name character, so spaces crossed or met after it never end
    // up at the end of the name.
    std::size_t nameEnd = 0;
    int letters = 0;
    // A Chinese name is at most six characters; a Latin one runs over its words to the value
    // ("Physical attack 120").
    int han = 0;
    const auto latinLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    while (i < text.size()) {
        std::size_t next = i;
        const char32_t cp = NextCodePoint(text, next);
        // Only characters outside ASCII count toward the six; a seventh ends the name and begins
        // the value.
        if (IsNameChar(cp) && (cp < 0x80 || han < 6)) {
            han += cp < 0x80 ? 0 : 1;
            i = nameEnd = next;
            ++letters;
            continue;
        }
        // A space is crossed only between two Latin letters. In "Physical attack 120" the first
        // space is followed by a letter and belongs to the name, the second by a digit and ends
        // it. letters > 0 also keeps nameEnd - 1 from wrapping.
        if (cp == ' ' && letters > 0 && latinLetter(text[nameEnd - 1]) && next < text.size() &&
            latinLetter(text[next])) {
            i = next;
            continue;
        }
        break;
    }
    if (letters == 0)
        return;
    // i stands at the end of the name here; moving it past the spaces leaves nameEnd alone, so the
    // example splits into "Physical attack" and "120".
    while (i < text.size()) {
        std::size_t next = i;
        if (!IsSpace(NextCodePoint(text, next)))
            break;
        i = next;
    }
    des = text.substr(0, nameEnd);
    // "(.*)" stops at a line break.
    const std::size_t end = text.find('\n', i);
    num = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

void GetAttribute(std::string_view description, std::string& des, std::string& num) {
    ParseAttributeDescription(description, des, num);
}

void SetAttributeLabel(std::string_view description, platform::ui::UiLabel* desLabel,
                       platform::ui::UiLabel* numLabel) {
    std::string des, num;
    ParseAttributeDescription(description, des, num);
    UI::SetText(desLabel, std::move(des));
    UI::SetText(numLabel, std::move(num));
}

void SetEquipAttributeLabel(platform::ui::UiLabel* desLabel, platform::ui::UiLabel* numLabel,
                            std::uint32_t id, std::int32_t num) {
    const auto& names = EquipIdToDes();
    const auto found = names.find(id);
    if (found == names.end()) {
        // Either label may be null; the one that exists is still hidden.
        for (platform::ui::UiLabel* label : {desLabel, numLabel})
            if (label)
                label->GetGameObject()->SetActive(false);
        return;
    }
    UI::SetText(desLabel, found->second);
    UI::SetText(numLabel, "+" + std::to_string(num));
}

// The static map is filled on the first call, and later calls return the same map without asking
// TranslationManager again. The reference stays valid for callers to keep.
const std::map<std::uint32_t, std::string>& EquipIdToDes() {
    static const std::map<std::uint32_t, std::string> names = [] {
        const std::pair<std::uint32_t, std::int32_t> ids[] = {
            {100, 10542}, {105, 10550}, {110, 10543}, {114, 10544}, {117, 10548},
            {118, 10549}, {200, 10547}, {201, 10545}, {202, 10546},
        };
        std::map<std::uint32_t, std::string> m;
        for (const auto& [buff, text] : ids)
            m.emplace(buff, TranslationManager::GetTransResultById(text));
        return m;
    }();
    return names;
}

}  // namespace Orvex::UI::MenuBaseExtensions
