// The charge area's requests over the request client: orders, cards, the VIP reward, gift codes and
// the rebate. Interactive and without resends unless told. Goods are granted only by the server's
// pushes (ChargeFeature::Install hands their card and gift results to this area); the orders here
// start payment and keep no state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class CommonMsg;
class CommonMsgWithParamList;
class MonthCardInfo;
class OrderCreateMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ItemProto;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Charge {

template <class Msg>
using ReplyCallback = std::function<void(const Msg&)>;

// "Order"/"Create" on the account centre for `goodId`; an accepted order goes to the channel's
// payment, a refusal is only logged. The goods come with the server's push.
void ApplyAnOrder(Net::OXRestClient& rest, std::uint32_t goodId);
// "SuperMarket"/"CheckGiftCharge", then the order; nothing without the Charge row 24, a refusal
// shows its Message.
void ApplyAGiftCharge(Net::OXRestClient& rest, std::uint32_t goodId);
// "Activity"/"FreeMonthCard": the free month card; then `callback` (may be empty) either way.
void BuyFreeMonthCard(Net::OXRestClient& rest,
                      ReplyCallback<Message::CommonMsgWithParamList> callback);
// "Activity"/"PermanentCard": a season-card order on the game server, paid like any order.
void BuyPermanentCard(Net::OXRestClient& rest, ReplyCallback<Message::OrderCreateMsg> callback);
void GetAccountMonthCardInfo(Net::OXRestClient& rest,
                             ReplyCallback<Message::MonthCardInfo> callback);
// "Vip"/"GetReward": today's reward of the player's level; gold, diamonds and coins are set and
// the day's flag raised before `succeed` gets the reward; `failed` gets a refusal's Message.
void GetVipDailyReward(Net::OXRestClient& rest, std::function<void(const Data::ItemProto&)> succeed,
                       std::function<void(const std::string&)> failed);
// "CDKey"/"Apply" with the code as typed: a floating bar (10185 or the server's Message), then
// `callback` (may be empty). The store is not changed; the goods come by mail.
void ApplyOneCDKey(Net::OXRestClient& rest, const std::string& input,
                   ReplyCallback<Message::SuperMarketGiftMsg> callback);
// "Rebate"/"PublicBetaRebate" for the signed-in account and character, 3 sends; a refusal shows
// its Message (logged as information: it answers the player). The grant comes as push 209.
platform::Task<Message::CommonMsg> Rebate(Net::OXRestClient& rest);

}  // namespace Orvex::Charge
