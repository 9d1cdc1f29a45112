// KZExtensions' text helpers (colour tags, written line breaks, fixed-length numbers) and the
// ranged-supporter test.
#include <cstdio>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportTable.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::UI {

// Each channel is cut, not rounded, to a whole number from its 0 to 1 range: 0.5 gives 127.5, then
// 127, then "7f". Alpha is left out.
std::string KZExtensions::Color2String(const platform::Color& color) {
    std::string tag = "[";
    for (const float channel : {color.r, color.g, color.b}) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02x",
                      static_cast<unsigned>(static_cast<int>(channel * 255.0f)));
        tag += buffer;
    }
    return tag + "]";
}

std::string KZExtensions::WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that is the last character has nothing after it and is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Short numbers are padded and long ones lose their leading digits: with length 3, 7 becomes "007"
// and 12345 becomes "345". After padding the text is never shorter than length, so the subtraction
// cannot wrap.
std::string KZExtensions::ChangeStringLength(std::uint32_t length, std::uint32_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < length)
        digits.insert(0, length - digits.size(), '0');
    return digits.substr(digits.size() - length);
}

bool KZExtensions::IsConfigDistantSupport(const Data::DbSimpleUserData& dbSimpleUserData) {
    // An unset supporter counts as ranged, and the table is not asked for id 0.
    if (dbSimpleUserData.supporter1() == 0)
        return true;
    return Config::SupportTable::Instance()
        ->GetSupporterConfigById(dbSimpleUserData.supporter1())
        .isranged();
}

}  // namespace Orvex::UI
