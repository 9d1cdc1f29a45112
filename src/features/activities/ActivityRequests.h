// The activity area's requests over the request client: the activity raid's challenge reward, the
// configured activities' and first charge's claims, the tiers, logins, tickets, the activity shop,
// the rankings and the daily gift. Each reply goes through the activity and shop rules into the
// player's state before the caller hears it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class ActivityShopBuyMsg;
class BlessMsg;
class BuyItemMsg;
class CommonMsg;
class CommonMsgWithParam;
class DrawMsg;
class OnlineRewardMsg;
class SuperMarketGiftMsg;
class TopTwentyMsg;
class TwentyPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ItemDesc;
class ItemProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;
}  // namespace Orvex::Data
namespace Orvex::Config {
class ItemInfo;
}  // namespace Orvex::Config
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Activities {

// ---- The activity raid ----
// "Activity2"/"GetChallengeReward" with "index", "battleRecord" and "battleRecordVs" (JSON
// texts), interactive, no extra tries. The reply goes through the draw rule; a refusal shows its
// Message. The callback hears the reply, the item gained (its id and the count added, only when
// the count changed), the supporter artifact, the supporter and the surplus supporter.
using ChallengeRewardCallback = std::function<void(
    const Message::DrawMsg& reply, const Data::ItemProto* item,
    const Data::SupporterArtifactProto* artifact, const Data::SupporterProto* supporter,
    const Data::SuperfluousSupporterProto* superfluous)>;
void Activity2_GetChallengeReward(Net::OXRestClient& rest, std::int32_t index,
                                  const DataStructs::DetailPlayerBattleInfo& record,
                                  const DataStructs::DetailPlayerBattleInfo& recordVs,
                                  ChallengeRewardCallback callback);
// The answer to the battle's ActivityChallengeWon: sent through the running request client (logged
// and dropped without one); the activity feature's install.
void InstallChallengeRewardRequest();

// ---- Activity reward claims. Interactive, no extra tries; a refusal shows its Message and the
// callback still runs. ----
// "Activity"/"GetRewardTemplate" with "id", "activityIndex", "index": the step's RewardGot
// (the event record of that id, else the charge record), then the item totals and grants; the
// gains and grants are shown. The callback (may be empty) hears the reply.
void GetReward_ActivityTemplate(Net::OXRestClient& rest, std::uint32_t id,
                                std::int32_t activityIndex, std::int32_t index,
                                std::function<void(const Message::SuperMarketGiftMsg&)> callback);
// "Activity"/"GetRewardFirstCharge": FirstChargeRewardGet, text 10257, the items added ("首充奖励")
// and the supporter or its surplus copy; the callback (may be empty) hears the reply and what
// was granted (empty on a refusal).
using FirstChargeCallback = std::function<void(const Message::SuperMarketGiftMsg& reply,
                                               const std::vector<Data::ItemDesc>& granted)>;
void GetReward_FirstCharge(Net::OXRestClient& rest, FirstChargeCallback callback);

// ---- Activity tiers, logins, tickets, the activity shop and the daily gift. Interactive unless
// said, no extra tries; the gains are the reply totals over the counts held just before (empty on
// a refusal). ----
using ActivityGainsCallback =
    std::function<void(const Message::SuperMarketGiftMsg&, const std::vector<Data::ItemProto>&)>;
// "GetRewardActivityPoint", "GetRewardActivityBeginning7Day", "GetRewardActivityConsume" with
// "index": items, grants, then the tier flagged; the reward pop-up. An index the record lacks is
// refused before sending (logged, the callback hears a refusal).
void GetReward_ActivityPoint(Net::OXRestClient& rest, std::int32_t index,
                             ActivityGainsCallback callback);
void GetReward_ActivityBeginning7Day(Net::OXRestClient& rest, std::int32_t index,
                                     ActivityGainsCallback callback);
void GetReward_ActivityConsume(Net::OXRestClient& rest, std::int32_t index,
                               ActivityGainsCallback callback);
// "GetTreasureBoxKey": today's key flag and the item totals (their hints); no callback.
void GetReward_ActivityTreasureBoxKey(Net::OXRestClient& rest);
// "GetTreasureBoxReward": item totals; the chest and key are never listed; the first gain in
// the box hint (text 10249).
void GetReward_ActivityTreasureBoxReward(Net::OXRestClient& rest, ActivityGainsCallback callback);
// "GetSummerBoxReward" with "key": item totals (diamonds not listed), one opening of the key
// used; the first gain in the box hint.
void GetReward_ActivitySummerBoxReward(Net::OXRestClient& rest, std::uint32_t key,
                                       ActivityGainsCallback callback);
// "GetRewardActivityDrawNew" with "key": item totals (diamonds not listed), grants, the draw's
// number from Message; nothing shown (the page animates the draw).
void GetReward_ActivityDraw(Net::OXRestClient& rest, std::uint32_t key,
                            ActivityGainsCallback callback);
// "GetRewardSevenDays": the claimed count and today's bit, then Message as the day's artifact
// (7th), supporter or its surplus copy (2nd) or item (others). The callback hears the reply and
// what was granted (empty records on a refusal).
using SevenDayCallback = std::function<void(
    const Message::CommonMsg&, const Data::ItemProto&, const Data::SupporterProto&,
    const Data::SuperfluousSupporterProto&, const Data::SupporterArtifactProto&)>;
void GetReward_SevenDay(Net::OXRestClient& rest, std::int32_t todayIndex,
                        SevenDayCallback callback);
// "GetRewardDailySign": the sign-in state from Message, the Rewards added, the sign-in daily
// task advanced by one. The callback hears the reply and its Rewards.
void GetRewardDailySign(Net::OXRestClient& rest, ActivityGainsCallback callback);
// Amount claims; an invite reward, fund key or carnival day the tables or record lack is
// refused before sending (logged, the callback hears a refusal). "GetRewardInviteFriend" with
// "count" (the InviteReward key): bit rewardIndex of InvitedCount, the row's item added.
void GetReward_InviteFriend(Net::OXRestClient& rest, std::int32_t count, std::int32_t rewardIndex,
                            std::function<void(const Message::CommonMsg&)> callback);
// "BuyGrowthFoundation": bit 0 of GrowthFoundationRewardGet, the price item lowered.
void BuyGrowthFoundation(Net::OXRestClient& rest,
                         std::function<void(const Message::CommonMsg&)> callback);
// "GetRewardGrowthFoundation" with "key": bit key, the step's reward added.
void GetReward_GrowthFoundation(Net::OXRestClient& rest, std::uint32_t key,
                                std::function<void(const Message::CommonMsg&)> callback);
// "GetRewardSevenDaysCarnival" with "key" (day from 1) and "index": the day's mask and its
// watched copy, the items added and heard by the callback.
using CarnivalCallback =
    std::function<void(const Message::BlessMsg&, const std::vector<Data::ItemProto>&)>;
void GetReward_SevenDayCarnival(Net::OXRestClient& rest, std::int32_t key, std::int32_t index,
                                CarnivalCallback callback);
// "TovrikTestGetRewardTenDays": one more day counted with today's bit, Param's item added.
void TovrikTest_GetReward_TenDay(
    Net::OXRestClient& rest, const std::vector<std::string>& rewards,
    std::function<void(const Message::CommonMsgWithParam&, const Config::ItemInfo&)> callback);
// "UploadOnlineSecond" with "onlineSecond", not interactive; nothing applied.
void UploadOnlineSecond(Net::OXRestClient& rest, std::int32_t second,
                        std::function<void(const Message::CommonMsg&)> callback);
// "ReceiveOnlineGift": the totals above the counts held shown (10184), totals, today's count
// and the time; a refusal is logged and still takes the time. The callback hears every reply.
void ReceiveOnlineGift(Net::OXRestClient& rest,
                       std::function<void(const Message::OnlineRewardMsg&)> callback);
// "NewYearDraw": the draw reply applied, the team's red points recomputed, then the callback;
// a refusal is logged only and the callback does not run.
void NewYearDraw(Net::OXRestClient& rest, std::function<void(const Message::DrawMsg&)> callback);
// "RefreshPointState" with "type", not interactive: item totals and task progress; a refusal
// or transport failure is logged only.
void RefreshActivityPointState(Net::OXRestClient& rest, std::int32_t type);
// The player state's RefreshActivityPointState sends it through the running request client (logged
// and dropped without one); the activity feature's install.
void InstallPointRefresh();
// "Activity2"/"BuyTicket" with "count": diamonds, diamonds spent and tickets as sent, the count
// bought shown as tickets, reported as one purchase at 100. The callback hears every reply.
void Activity2_BuyTicket(Net::OXRestClient& rest, std::int64_t count,
                         std::function<void(const Message::BuyItemMsg&)> callback);
// "Activity2"/"GetDailyTicket": the ticket count from Param and today's ticket taken, the
// tickets gained shown; a refusal shows nothing. The callback hears every reply.
void Activity2_GetDailyTicket(Net::OXRestClient& rest,
                              std::function<void(const Message::CommonMsgWithParam&)> callback);
// "Activity2"/"StartChallenge" with "index": the ticket count from Message; a refusal shows
// Message. The callback hears every reply.
void Activity2_StartChallenge(Net::OXRestClient& rest, std::int32_t index,
                              std::function<void(const Message::CommonMsgWithParam&)> callback);
// "Activity2"/"GetFreeSuccessReward" with "index": the bonus mask from Message and the step's
// supporter (or its surplus copy) from Param; a refusal shows nothing. The callback hears every
// reply with the supporter and the surplus supporter it brought (null on a refusal).
using FreeSuccessCallback = std::function<void(const Message::CommonMsgWithParam& reply,
                                               const Data::SupporterProto* supporter,
                                               const Data::SuperfluousSupporterProto* spare)>;
void Activity2_GetFreeSuccessReward(Net::OXRestClient& rest, std::int32_t index,
                                    FreeSuccessCallback callback);
// "ActivityRaid"/"BuyItem" with "activityType", "goodId", "count", three sends: the rewards
// shown, then the shop record. Completes with every reply (a refusal logged only).
platform::Task<Message::ActivityShopBuyMsg> BuyActivityShopItem(Net::OXRestClient& rest,
                                                                std::uint32_t goodId,
                                                                std::uint32_t activityType,
                                                                std::int32_t count);
// "CharacterData"/"GetActivityTopTwenty" with "index" (and "start"), three sends.
platform::Task<Message::TopTwentyMsg> GetActivityTopTwenty(Net::OXRestClient& rest,
                                                           std::int32_t index);
platform::Task<Message::TwentyPlayerMsg> GetActivityTwenty(Net::OXRestClient& rest,
                                                           std::int32_t index, std::int32_t start);
// "PVP"/"GetSelfRank" for the seven-day duel race, three sends: the own duel rank by the duel's
// rule, 0 (unranked) when Message is no number.
platform::Task<std::int32_t> GetSelfDuelRank(Net::OXRestClient& rest);
// "DailyGiftRefresh": Message's daily-gift state stored on success; the callback either way.
void Activity_DailyGiftRefresh(Net::OXRestClient& rest,
                               std::function<void(const Message::CommonMsg&)> callback);
// "DailyGiftSelect" with "Index": on success the order of good 23; a refusal shows Message.
void Activity_DailyGiftSelect(Net::OXRestClient& rest, std::int32_t index);

}  // namespace Orvex::Activities
