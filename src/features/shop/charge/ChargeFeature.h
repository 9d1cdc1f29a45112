// Real-money charges, cards, the VIP reward, gift codes and the rebate: the area's installation
// (the requests are ChargeRequests.h's) and the gift-code check.
#pragma once

#include <string>
#include <string_view>

namespace Orvex::Charge {

struct ChargeFeature {
    // The card, gift-charge and novice-gift results of the pushes go to this area's appliers.
    static void Install();
};

// The gift-code check: empty (10363) and refused characters (10364; only 2 to 9 and the capitals
// but I and O are accepted, case-sensitively) are answered with the text id; 0 when the code may
// be sent as typed.
struct CDKeyRules {
    static constexpr int EmptyTextId = 10363;    // "请输入兑换码！"
    static constexpr int InvalidTextId = 10364;  // "兑换码不正确！"
    static constexpr std::string_view NumChars = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static int Check(std::string_view code);
};

}  // namespace Orvex::Charge
