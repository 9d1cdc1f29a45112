#include "platform/ui/LineBreak.h"

#include <string_view>

#include "platform/ui/FixedGlyphSource.h"

namespace platform::ui {
namespace {

bool In(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Digits and the Latin letters of a unit or a level (20s, Lv10, x2) hold together.
bool IsAlnum(char32_t c) {
    return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'ａ' && c <= U'ｚ') || (c >= U'Ａ' && c <= U'Ｚ');
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

bool LineBreak::ClosesLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U")]},.;:!?%'\"）］｝〕〉》」』】〙〗〟’”｠»、。，．；：！？％‰℃℉°′″・…‥ー～々ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
    return In(kClosing, c);
}

bool LineBreak::OpensLine(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{（［｛〔〈《「『【〘〖〝‘“｟«¥￥$＄£￡€#＃";
    return In(kOpening, c);
}

bool LineBreak::Between(char32_t before, char32_t after) {
    if (IsSpace(before) || IsSpace(after))
        return true;
    if (ClosesLine(after) || OpensLine(before))
        return false;
    if (IsAlnum(before) && IsAlnum(after))
        return false;
    // A sign or separator before a digit belongs to the number: +20, -5, 1/3, 24:00.
    if (IsDigit(after) && In(U"+-.,/:＋－", before))
        return false;
    return FixedGlyphSource::IsWide(before) || FixedGlyphSource::IsWide(after);
}

}  // namespace platform::ui
