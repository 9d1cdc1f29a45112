// What the charge pushes hand to the charge feature above the player state: the two card results
// (push 52), the gift-charge result (push 215), the novice pack (push 58) and the open market's own charge feedback. Each one
// nobody installed leaves the push logged and dropped (the market's: the reward pop-up instead).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Orvex::Message {
class CommonMsgWithParamList;
class MailRewardMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct ChargeHandlers {
    using CardResult = std::function<void(const Message::CommonMsgWithParamList& msg)>;
    CardResult MonthCard;
    CardResult SeasonCard;
    std::function<void(const Message::MailRewardMsg& msg)> GiftCharge;
    // The novice pack's delivery (push 58).
    std::function<void(const Message::MailRewardMsg& msg)> NoviceGift;
    // The open market's charge-success routine for the diamonds granted; false when no market
    // runs it, so the reward pop-up shows them.
    std::function<bool(std::int64_t diamonds)> MarketChargeSuccess;
    // The open market's gift celebration for a paid gift's rewards; false when no market runs it.
    std::function<bool(const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards)>
        MarketGiftSuccess;

    static ChargeHandlers& Current();
};

}  // namespace Orvex::Data
