// How the client applies the activity replies and the progress push. A refused reply changes nothing
// but what its rule keeps (the online reward's time); a reply text, push body or number text that
// does not read is dropped and logged, so nothing changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/activities/IActivityStateSink.h"

namespace Orvex::Message {
class ActivityMsg;
class ActivityPointMsg;
class ActivityShopBuyMsg;
class CommonMsgWithParam;
class OnlineRewardMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class ActivityReplyRules {
public:
    // The operations of contract "Activity2" (the main activity's raids).
    enum class MainActivityOperation {
        GetDailyTicket,
        StartChallenge,
        GetChallengeReward,
        GetFreeSuccessReward,
    };

    // Push UpdateActivityData (19): each record in order, into the event state of its ID, else the
    // charge state, step by step at the same positions; positions beyond the login shape are
    // ignored, and a record of neither is logged ("RPCCmd.UpdateActivityData <id> not exist").
    static void ApplyPush(const Message::ActivityMsg& push, IActivityStateSink& sink);
    // The push from its wire body; nothing for a body that does not parse (logged).
    static std::optional<Message::ActivityMsg> ParsePush(std::string_view body);

    // "/ActivityRaid/BuyItem": the rewards (shown, and merged into `gains` when one is given), then
    // the shop record (a new turn replaces its goods, the same turn updates and appends); answers
    // Success.
    static bool ApplyShopBuy(Message::ActivityShopBuyMsg& reply, IActivityStateSink& sink,
                             Message::ActivityShopBuyMsg* gains = nullptr);
    // "/Activity/RefreshPointState": item totals, then each task's progress; a refusal is logged.
    static bool ApplyPointRefresh(const Message::ActivityPointMsg& reply, IActivityStateSink& sink);
    // "/Activity/ReceiveOnlineGift": item totals and today's count on success; the last reward's
    // time (to local time, then onto the server clock) whenever the reply carries it.
    static bool ApplyOnlineReward(const Message::OnlineRewardMsg& reply, IActivityStateSink& sink);
    // A tier claim ("GetRewardActivityPoint", "GetRewardActivityConsume",
    // "GetRewardActivityBeginning7Day"): the tier at index marked got, and the item totals.
    static bool ApplyClaim(IActivityStateSink::ClaimRecord record, std::int32_t index,
                           const Message::SuperMarketGiftMsg& reply, IActivityStateSink& sink);
    // A reply of contract "Activity2"; its numbers read from Message or Param. Answers whether it
    // was applied (false for a refusal or a number text that does not read).
    static bool ApplyMainActivity(MainActivityOperation operation,
                                  const Message::CommonMsgWithParam& reply,
                                  IActivityStateSink& sink);

    // The same from the replies' JSON texts; text that is no such reply throws SchemaError and
    // changes nothing.
    static bool ApplyShopBuyJson(std::string_view json, IActivityStateSink& sink);
    static bool ApplyPointRefreshJson(std::string_view json, IActivityStateSink& sink);
    static bool ApplyOnlineRewardJson(std::string_view json, IActivityStateSink& sink);
    static bool ApplyClaimJson(IActivityStateSink::ClaimRecord record, std::int32_t index,
                               std::string_view json, IActivityStateSink& sink);
    static bool ApplyMainActivityJson(MainActivityOperation operation, std::string_view json,
                                      IActivityStateSink& sink);
};

}  // namespace Orvex::Data
