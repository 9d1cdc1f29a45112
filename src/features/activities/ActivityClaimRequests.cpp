// The activity tier claims, the seven-day login and sign-in claims, the point refresh, the raid
// tickets, the activity shop, the rankings and the daily gift. The shop and activity
// reply rules write what they know; these handlers add the flags, counters and pop-ups around them.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityPointMsg.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/OnlineRewardMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/activities/ActivityReplyRules.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/ItemSource.h"
#include "data/modes/DuelReplyRules.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ReplyText.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/FlintLog.h"
#include "features/activities/ActivityRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/records/ActivityData2.h"
#include "state/records/DailyGiftData.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/UserDataActivitySink.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "state/updates/RewardAppliers.h"
#include "features/shop/charge/ChargeRequests.h"
#include "features/shop/draw/DrawRequests.h"

namespace Orvex::Activities {
namespace {

using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestException;
using Net::RestRequest;

using Message::SuperMarketGiftMsg;
using ClaimRecord = Data::IActivityStateSink::ClaimRecord;

constexpr std::int32_t kGainedTitleId = 10184;  // "获得"
constexpr std::uint32_t kRaidTicket = 300003;   // the activity raid's ticket item
constexpr std::uint32_t kDailyGiftGood = 23;    // the daily gift's charge good
constexpr std::int32_t kTodayClaimedBit = 16;   // bit 4 of the login claim counters
constexpr std::uint32_t kDiamonds = 100003;
constexpr std::uint32_t kTreasureChest = 300000;
constexpr std::uint32_t kTreasureKey = 300001;

// The function-local static is built on first use and then shared by the handlers here that pass
// it to the activity rules, so they write through one sink object.
Data::UserDataActivitySink& ActivitySink() {
    static Data::UserDataActivitySink sink;
    return sink;
}

// The target is looked up on each call instead of being kept, so a reply is written to whichever
// shop sink is current when it arrives. The result is dereferenced at once: a sink has to be
// installed before any reply rule runs.
Data::IShopStateSink& ShopSink() {
    return *Data::StateTargets::Current().ShopSink();
}

// The gains of item totals: each reply total over the count held now (before it is set).
std::vector<Data::ItemProto> TotalGains(
    const google::protobuf::RepeatedPtrField<Data::ItemProto>& items) {
    // With 100 held and a reply total of 120 the gain is 20. Nothing is filtered, so an unchanged
    // total gives 0 and a lower one a negative gain. If an id is listed twice, both entries are
    // measured against the same held count, because nothing is stored between them.
    std::vector<Data::ItemProto> gains;
    for (const Data::ItemProto& item : items) {
        Data::ItemProto& gain = gains.emplace_back();
        gain.set_id(item.id());
        gain.set_count(item.count() - Data::UserData::Instance().GetItemCount(item.id()));
    }
    return gains;
}

// The counts logged are the ones in the reply, which for these claims are totals and not what the
// claim added.
void LogItems(const std::string& what, const SuperMarketGiftMsg& reply) {
    for (const Data::ItemProto& item : reply.items())
        Flint::FlintLog::Log(what + " item " + std::to_string(item.id()) + " x" +
                             std::to_string(item.count()));
}

// The claims whose items the log lists: the point, seven-day, consume and lucky-draw claims.
bool LogsItems(Data::ItemReplyRoute route) {
    using Data::ItemReplyRoute;
    // This choice affects the log alone; a route left out here is still applied, shown and
    // reported in the same way.
    return route == ItemReplyRoute::ActivityGetRewardActivityPoint ||
           route == ItemReplyRoute::ActivityGetRewardActivityBeginning7Day ||
           route == ItemReplyRoute::ActivityGetRewardActivityConsume ||
           route == ItemReplyRoute::ActivityGetRewardActivityDrawNew;
}

using ClaimRow = Data::ItemReplyRow<SuperMarketGiftMsg, true>;

// A refusal made here, without a request, for an index the client knows to be wrong.
SuperMarketGiftMsg RefusedLocally(const std::string& what, std::int32_t index) {
    // The reply looks like a server refusal with no Message, so a caller needs one path for both:
    // test success and expect empty gains.
    Flint::FlintLog::LogError(what + ": no tier " + std::to_string(index));
    SuperMarketGiftMsg reply;
    reply.set_success(false);
    return reply;
}

}  // namespace

namespace {

// What a claim with totals shows on success.
enum class Shown { RewardList, BoxHint, Nothing };
// Heads the box popup for the Shown::BoxHint claims.
constexpr std::int32_t kBoxTitleId = 10249;  // "开启新年宝箱后，你幸运地获得了"

// The claims with totals share one shape: the gains over the counts held (leaving out `excluded`),
// the route's items, grants and marks, `flag`, then what `shown` says; a refusal shows Message.
// The callback hears every reply, with empty gains on a refusal.
void ClaimWithTotals(OXRestClient& rest, RestRequest<SuperMarketGiftMsg> request, ClaimRow row,
                     std::uint32_t key, std::vector<std::uint32_t> excluded, Shown shown,
                     std::function<void()> flag, ActivityGainsCallback callback) {
    using Gains = std::vector<Data::ItemProto>;
    // The name is taken now because the request is moved into CallWith below, while the success
    // handler still needs it for the log.
    const std::string what = request.Resource();
    // Both the success and the refusal handler need the callback, so they share it through a
    // pointer. That pointer is set even when the caller passed no callback, which is why the
    // handlers test *answer and not answer.
    auto answer = std::make_shared<ActivityGainsCallback>(std::move(callback));
    // The order matters: Before measures the gains while the old counts are still held, and Rule
    // then stores the new totals. Measured after the rule, a claim that took 100 to 120 would show
    // a gain of 0.
    CallWith<SuperMarketGiftMsg, Gains>(
        rest, std::move(request),
        {.Before =
             [excluded = std::move(excluded)](const SuperMarketGiftMsg& reply) {
                 // Excluded ids vanish from what is shown and what the callback gets, but the rule
                 // still receives the whole reply and so still sees their totals.
                 Gains gains;
                 for (Data::ItemProto& gain : TotalGains(reply.items())) {
                     if (std::find(excluded.begin(), excluded.end(), gain.id()) == excluded.end())
                         gains.push_back(std::move(gain));
                 }
                 return gains;
             },
         .Rule =
             [row, key, flag = std::move(flag)](const SuperMarketGiftMsg& reply) {
                 // The items go in before the flag is set, so code that finds the tier flagged
                 // also finds its items applied.
                 Data::ItemReplyRules::Apply(row, reply, ShopSink(), key);
                 if (flag)
                     flag();
             },
         .Succeeded =
             [&rest, what, row, shown, answer](const SuperMarketGiftMsg& reply,
                                               const Gains& gains) {
                 if (LogsItems(row.route))
                     LogItems(what, reply);
                 // The list shows the full gains, while the box hint shows just the first one. If
                 // every gain was excluded there is no first entry to read, so the empty check has
                 // to come before front().
                 if (shown == Shown::RewardList)
                     Data::Rewards::PopReward(gains, reply);
                 else if (shown == Shown::BoxHint && !gains.empty())
                     UI::KZExtensions::PopRewardBox(
                         gains.front(), 0, UI::TranslationManager::GetTransResultById(kBoxTitleId));
                 // Called after the popup, with the same filtered gains that the popup was given.
                 if (*answer)
                     (*answer)(reply, gains);
             },
         .ShowsRefusal = true,
         .Refused =
             [answer](const SuperMarketGiftMsg& reply) {
                 if (*answer)
                     (*answer)(reply, {});
             }});
}

// A tier claim: "index", the tier flagged after the items and grants, the reward list shown. A
// negative index names no tier and is refused before sending.
void ClaimTier(OXRestClient& rest, ClaimRow row, ClaimRecord record, std::int32_t index,
               ActivityGainsCallback callback) {
    // Past this check the index is cast to an unsigned key, where -1 would become 4294967295.
    // There is no upper limit here: an index that is too high is sent, and the server answers for
    // it.
    if (index < 0) {
        if (callback)
            callback(RefusedLocally(std::string(row.Operation()), index), {});
        return;
    }
    // Request and rule are built from the same row, so the operation called and the way its reply
    // is applied cannot drift apart.
    RestRequest request(row);
    request.AddParameter("index", index);
    // The index serves three purposes: the request parameter, the key given to the item rule, and
    // the tier that SetRewardGot flags once the reply has been applied.
    ClaimWithTotals(
        rest, std::move(request), row, static_cast<std::uint32_t>(index), {}, Shown::RewardList,
        [record, index] { ActivitySink().SetRewardGot(record, index); }, std::move(callback));
}

}  // namespace

// The row and the record have to name the same activity. The row selects the request and the item
// rule, the record selects where the tier is flagged; a mismatched pair would pay one activity and
// mark another.
void GetReward_ActivityPoint(OXRestClient& rest, std::int32_t index,
                             ActivityGainsCallback callback) {
    ClaimTier(rest, Data::ItemReplyRows::ActivityGetRewardActivityPoint, ClaimRecord::ActivityPoint,
              index, std::move(callback));
}

// Differs from the point claim in its row and record alone, so a change to the checks or to the
// order of steps belongs in ClaimTier.
void GetReward_ActivityBeginning7Day(OXRestClient& rest, std::int32_t index,
                                     ActivityGainsCallback callback) {
    ClaimTier(rest, Data::ItemReplyRows::ActivityGetRewardActivityBeginning7Day,
              ClaimRecord::Beginning7Days, index, std::move(callback));
}

void GetReward_ActivityConsume(OXRestClient& rest, std::int32_t index,
                               ActivityGainsCallback callback) {
    ClaimTier(rest, Data::ItemReplyRows::ActivityGetRewardActivityConsume,
              ClaimRecord::ActivityConsume, index, std::move(callback));
}

// With no popup, flag or callback, a success shows itself through the stored state alone, and a
// refusal through its Message. A screen that needs to react has to watch that state.
void GetReward_ActivityTreasureBoxKey(OXRestClient& rest) {
    RestRequest request(Data::ItemReplyRows::ActivityGetTreasureBoxKey);
    ClaimWithTotals(rest, std::move(request), Data::ItemReplyRows::ActivityGetTreasureBoxKey, 0, {},
                    Shown::Nothing, {}, {});
}

// Chest and key are left out because the popup shows the first gain. If the reply lists 300000,
// 300001 and a prize, the gains hold just the prize, whatever the order in the reply.
void GetReward_ActivityTreasureBoxReward(OXRestClient& rest, ActivityGainsCallback callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetTreasureBoxReward);
    ClaimWithTotals(rest, std::move(request), Data::ItemReplyRows::ActivityGetTreasureBoxReward, 0,
                    {kTreasureChest, kTreasureKey}, Shown::BoxHint, {}, std::move(callback));
}

// The key is sent to the server and also handed to the item rule. Diamonds are kept out of the
// gains, so a diamond total in the reply cannot take the place of the prize in the popup.
void GetReward_ActivitySummerBoxReward(OXRestClient& rest, std::uint32_t key,
                                       ActivityGainsCallback callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetSummerBoxReward);
    request.AddParameter("key", key);
    ClaimWithTotals(rest, std::move(request), Data::ItemReplyRows::ActivityGetSummerBoxReward, key,
                    {kDiamonds}, Shown::BoxHint, {}, std::move(callback));
}

// Nothing is shown here, so presenting the draw is left to the callback, which gets the gains
// without diamonds. The new totals are already stored by the time it runs.
void GetReward_ActivityDraw(OXRestClient& rest, std::uint32_t key, ActivityGainsCallback callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetRewardActivityDrawNew);
    request.AddParameter("key", key);
    ClaimWithTotals(rest, std::move(request), Data::ItemReplyRows::ActivityGetRewardActivityDrawNew,
                    key, {kDiamonds}, Shown::Nothing, {}, std::move(callback));
}

// The day is worked out from the stored login counter when the reply arrives; the index passed in
// is not used.
void GetReward_SevenDay(OXRestClient& rest, std::int32_t /*todayIndex*/,
                        SevenDayCallback callback) {
    RestRequest<Message::CommonMsg> request("Activity", "GetRewardSevenDays");
    // What the day gave, for the caller; empty on a refusal.
    struct Got {
        // One reply fills at most one of these, depending on the day; the others keep their
        // defaults.
        Data::ItemProto item;
        Data::SupporterProto supporter;
        Data::SuperfluousSupporterProto spare;
        Data::SupporterArtifactProto artifact;
    };
    // The rule fills it and the settled handler reads it later, so both hold the same object.
    auto got = std::make_shared<Got>();
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [&rest, got](const Message::CommonMsg& reply) {
                 Data::UserData& user = Data::UserData::Instance();
                 // The low four bits count the days claimed and bit 4 marks today as claimed. From
                 // 18 (16 + 2) the mask gives 2, n becomes 3 and 19 is stored.
                 const std::int32_t n = (user.SevenDaysRewardGet()->Value() & 15) + 1;
                 user.SevenDaysRewardGet()->SetValue(n | kTodayClaimedBit);
                 constexpr std::string_view what = "Activity/GetRewardSevenDays";
                 // The counter moves even when Message does not read: the server counted the day.
                 if (n == 7) {
                     // On day 7 Message holds a supporter artifact. If it cannot be read, nothing
                     // is stored and the caller gets the default record.
                     if (Data::ReplyText::Json(reply.message(), got->artifact, what))
                         Data::StoreAppliers::SetLocalSupporterArtifact(got->artifact);
                 } else if (n == 2) {
                     // Day 2 gives the supporter named in the login table, and the shape of
                     // Message depends on whether the player already has it.
                     const auto& day2 = Config::LoginRewardTable::Instance()->GetRewardByDay(2);
                     // Ownership has to be tested before anything is stored: an owned supporter
                     // means Message is read as a spare, otherwise as a new supporter. Tested
                     // after storing, a first copy would look like a duplicate.
                     if (user.GetSupporter(day2.item())) {
                         if (Data::ReplyText::Json(reply.message(), got->spare, what))
                             Data::Rewards::SetLocalSuperfluousSupporterData(&got->spare);
                     } else if (Data::ReplyText::Json(reply.message(), got->supporter, what)) {
                         Data::Rewards::SetLocalSupporterData(got->supporter.id(), &got->supporter);
                     }
                 } else if (Data::ReplyText::Json(reply.message(), got->item, what)) {
                     // The remaining days give a plain item, whose count is an amount to add and
                     // not a new total. The last argument names the source, the seven-day login.
                     Data::Rewards::SetLocalItemData(got->item.id(), got->item.count(), false,
                                                     "七日登录");
                 }
             },
         .ShowsRefusal = true,
         .Settled =
             [got, callback = std::move(callback)](const Message::CommonMsg& reply) {
                 // Runs for success and refusal alike. The four records alone do not tell a
                 // refusal from an unreadable Message, since both leave them at their defaults;
                 // the reply does.
                 if (callback)
                     callback(reply, got->item, got->supporter, got->spare, got->artifact);
             }});
}

// The reply carries the amounts given, not totals, so unlike ClaimWithTotals this claim needs no
// look at the counts held before the rule runs. It also shows no popup of its own.
void GetRewardDailySign(OXRestClient& rest, ActivityGainsCallback callback) {
    RestRequest request(Data::ItemReplyRows::ActivityGetRewardDailySign);
    auto answer = std::make_shared<ActivityGainsCallback>(std::move(callback));
    CallWith<SuperMarketGiftMsg>(
        rest, std::move(request),
        {.Rule =
             [](const SuperMarketGiftMsg& reply) {
                 // The state from Message, the Rewards added.
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::ActivityGetRewardDailySign, reply,
                                             ShopSink());
                 // Adds one step to the daily sign-in task. It sits in the rule so that a refused
                 // sign-in does not count.
                 Data::UserData::Instance().UpdateDailyTask(
                     static_cast<std::uint32_t>(Data::TaskData::Type::DaySign), 1);
             },
         .Succeeded =
             [answer](const SuperMarketGiftMsg& reply) {
                 // The rewards are copied out of the reply as the gains, unfiltered and in the
                 // order the server sent them.
                 if (*answer)
                     (*answer)(reply, {reply.rewards().begin(), reply.rewards().end()});
             },
         .ShowsRefusal = true,
         .Refused =
             [answer](const SuperMarketGiftMsg& reply) {
                 if (*answer)
                     (*answer)(reply, {});
             }});
}

namespace {

// An amount claim of contract "Activity" with a CommonMsg reply: on success bit `bit` of the
// player's counter `counter` set, then `amount` of `item` added under `reason`; a refusal shows
// Message. The callback hears every reply.
void ClaimBit(OXRestClient& rest, RestRequest<Message::CommonMsg> request,
              const Data::Reactive<std::int32_t>& (Data::UserData::*counter)() const,
              std::int32_t bit, Config::ItemInfo reward, std::int64_t amount, const char* reason,
              std::function<void(const Message::CommonMsg&)> callback) {
    // Callers look up the table row and check the bit before coming here, as nothing below tests
    // them. The reward is captured by value, so it does not depend on the table when the reply
    // arrives.
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [&rest, counter, bit, reward, amount, reason](const Message::CommonMsg&) {
                 // The counter is passed as a member function, which lets the invite and growth
                 // fund claims share this code. It is read when the reply arrives, so bits set
                 // while the request was under way are kept.
                 const auto value = (Data::UserData::Instance().*counter)();
                 // With 5 stored (bits 0 and 2), claiming bit 1 stores 7. The bit has to lie in 0
                 // to 30, because bit 31 is the sign bit of this 32-bit counter.
                 value->SetValue(value->Value() | (1 << bit));
                 // A negative amount takes the item away, which is how a purchase uses the same
                 // path.
                 Data::Rewards::SetLocalItemData(reward.item(), amount, false, reason);
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

}  // namespace

void GetReward_InviteFriend(OXRestClient& rest, std::int32_t count, std::int32_t rewardIndex,
                            std::function<void(const Message::CommonMsg&)> callback) {
    // A missing table is treated like a missing row, so both end in the local refusal below.
    const auto table = Config::InviteRewardTable::Instance();
    const auto* row = table ? table->Contents().Find(count) : nullptr;
    // The count has to be a key of the invite table, and the index has to fit the counter's usable
    // bits. The index is not sent; it picks the bit set in InvitedCount, so index 3 sets the value
    // 8.
    if (row == nullptr || rewardIndex < 0 || rewardIndex > 30) {
        Flint::FlintLog::LogError("GetRewardInviteFriend: no invite reward " +
                                  std::to_string(count) + "/" + std::to_string(rewardIndex));
        // The callback is still answered, with an empty reply, so a caller waiting for it is not
        // left hanging.
        if (callback)
            callback(Message::CommonMsg());
        return;
    }
    // Copied out of the table, so the pointer to the row is not needed once the request is under
    // way.
    const Config::ItemInfo reward = row->value();
    RestRequest<Message::CommonMsg> request("Activity", "GetRewardInviteFriend");
    request.AddParameter("count", count);
    ClaimBit(rest, std::move(request), &Data::UserData::InvitedCount, rewardIndex, reward,
             reward.num(), "邀请好友", std::move(callback));
}

void BuyGrowthFoundation(OXRestClient& rest,
                         std::function<void(const Message::CommonMsg&)> callback) {
    const auto table = Config::GrowthRewardTable::Instance();
    // Entry 1 has to exist before the cost is read; without it the purchase stops here, with
    // nothing sent and nothing taken.
    if (!table || table->Contents().Find(1u) == nullptr) {
        Flint::FlintLog::LogError("BuyGrowthFoundation: the growth fund has no price");
        if (callback)
            callback(Message::CommonMsg());
        return;
    }
    // The price shown by the table at the time of sending is what is taken on success, as the
    // reply brings no amount of its own into the rule.
    const Config::ItemInfo price = table->BuyCost();
    RestRequest<Message::CommonMsg> request("Activity", "BuyGrowthFoundation");
    // Bit 0 marks the fund bought; its price is taken as a negative amount.
    ClaimBit(rest, std::move(request), &Data::UserData::GrowthFoundationRewardGet, 0, price,
             -price.num(), Data::DefaultItemSource, std::move(callback));
}

void GetReward_GrowthFoundation(OXRestClient& rest, std::uint32_t key,
                                std::function<void(const Message::CommonMsg&)> callback) {
    const auto table = Config::GrowthRewardTable::Instance();
    const auto* row = table ? table->Contents().Find(key) : nullptr;
    // The key is also the bit number, hence the limit of 30. It is unsigned, so there is no
    // negative case to test.
    if (row == nullptr || key > 30) {
        Flint::FlintLog::LogError("GetRewardGrowthFoundation: no growth reward " +
                                  std::to_string(key));
        if (callback)
            callback(Message::CommonMsg());
        return;
    }
    const Config::ItemInfo reward = row->value().reward();
    RestRequest<Message::CommonMsg> request("Activity", "GetRewardGrowthFoundation");
    request.AddParameter("key", key);
    // Rewards share their counter with the purchase flag in bit 0. For a player who has bought the
    // fund and claimed nothing the value is 1, and claiming key 1 makes it 3.
    ClaimBit(rest, std::move(request), &Data::UserData::GrowthFoundationRewardGet,
             static_cast<std::int32_t>(key), reward, reward.num(), "成长基金", std::move(callback));
}

void GetReward_SevenDayCarnival(OXRestClient& rest, std::int32_t key, std::int32_t index,
                                CarnivalCallback callback) {
    Data::UserData& user = Data::UserData::Instance();
    // Days count from 1 and rewards from 0. The key is checked against the stored list of days
    // because the rule indexes that list directly, and the index against the usable bits of a
    // day's mask.
    if (key < 1 || static_cast<std::size_t>(key) > user.SevenDaysCarnivalRewardGet().size() ||
        index < 0 || index > 30) {
        Flint::FlintLog::LogError("GetRewardSevenDaysCarnival: no day " + std::to_string(key) +
                                  " reward " + std::to_string(index));
        if (callback)
            callback(Message::BlessMsg(), {});
        return;
    }
    RestRequest<Message::BlessMsg> request("Activity", "GetRewardSevenDaysCarnival");
    request.AddParameter("key", key);
    request.AddParameter("index", index);
    // Filled by the rule and read when the call settles, so on a refusal the callback gets an
    // empty list.
    auto items = std::make_shared<std::vector<Data::ItemProto>>();
    CallWith<Message::BlessMsg>(
        rest, std::move(request),
        {.Rule =
             [&rest, key, index, items](const Message::BlessMsg& reply) {
                 Data::UserData& player = Data::UserData::Instance();
                 // Day 3 is stored at position 2.
                 const auto day = static_cast<std::size_t>(key - 1);
                 auto& masks = player.SevenDaysCarnivalRewardGet();
                 // Adds one reward to the day's mask: with 1 stored, claiming index 2 makes it 5.
                 // The other bits stay as they were.
                 masks[day] |= 1 << index;
                 // The masks exist twice, as plain values and as watched ones. The plain mask is
                 // changed first and the watched one then copies it, so watchers read the new
                 // value. The watched list may be shorter or hold empty entries; in that case the
                 // plain mask alone moves.
                 auto& watched = player.SevenDaysCarnivalRewardGetObservable();
                 if (day < watched.size() && watched[day])
                     watched[day]->SetValue(masks[day]);
                 // The counts are amounts to add. Each item is also kept for the callback exactly
                 // as the server sent it.
                 for (const Data::ItemProto& item : reply.items()) {
                     Data::Rewards::SetLocalItemData(item.id(), item.count(), false, "七日狂欢");
                     items->push_back(item);
                 }
             },
         .ShowsRefusal = true,
         .Settled =
             [items, callback = std::move(callback)](const Message::BlessMsg& reply) {
                 if (callback)
                     callback(reply, *items);
             }});
}

// The list of rewards passed in is not used; what the player gets comes from the reply's Param.
void TovrikTest_GetReward_TenDay(
    OXRestClient& rest, const std::vector<std::string>& /*rewards*/,
    std::function<void(const Message::CommonMsgWithParam&, const Config::ItemInfo&)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("Activity", "TovrikTestGetRewardTenDays");
    auto got = std::make_shared<Config::ItemInfo>();
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Rule =
             [&rest, got](const Message::CommonMsgWithParam& reply) {
                 auto& tenDay = *Data::UserData::Instance().TovrikTestTenDay();
                 // Same layout as the seven-day counter: the day in the low four bits, today's
                 // claim in bit 4. From 0 it becomes 17, and from 17 it becomes 18.
                 tenDay.SetValue(((tenDay.Value() & 15u) + 1u) | 16u);
                 Data::ItemProto item;
                 // The counter has already moved by now, so an unreadable Param costs the local
                 // item update but not the day.
                 if (Data::ReplyText::Json(reply.param(), item,
                                           "Activity/TovrikTestGetRewardTenDays")) {
                     Data::Rewards::SetLocalItemData(item.id(), item.count(), false,
                                                     Data::DefaultItemSource);
                     // Set after a successful read alone; otherwise the callback gets a default
                     // ItemInfo.
                     got->set_item(item.id());
                     got->set_num(item.count());
                 }
             },
         .ShowsRefusal = true,
         .Settled =
             [got, callback = std::move(callback)](const Message::CommonMsgWithParam& reply) {
                 if (callback)
                     callback(reply, *got);
             }});
}

void UploadOnlineSecond(OXRestClient& rest, std::int32_t second,
                        std::function<void(const Message::CommonMsg&)> callback) {
    RestRequest<Message::CommonMsg> request("Activity", "UploadOnlineSecond");
    request.AddParameter("onlineSecond", second);
    // The empty handler swallows a RestException, so a failed upload is dropped without a message.
    // Nothing is stored locally, whatever the outcome.
    CallWith<Message::CommonMsg>(rest, std::move(request), {.Settled = std::move(callback)}, false,
                                 [](const RestException&) {});
}

void ReceiveOnlineGift(OXRestClient& rest,
                       std::function<void(const Message::OnlineRewardMsg&)> callback) {
    RestRequest<Message::OnlineRewardMsg> request("Activity", "ReceiveOnlineGift");
    using Gains = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    // Totals, today's count and the time; a refusal still takes the time.
    const auto online = [](const Message::OnlineRewardMsg& reply) {
        Data::ActivityReplyRules::ApplyOnlineReward(reply, ActivitySink());
    };
    CallWith<Message::OnlineRewardMsg, Gains>(
        rest, std::move(request),
        {.Before =
             [](const Message::OnlineRewardMsg& reply) {
                 // Measured before the rule stores the totals, for the same reason as in
                 // ClaimWithTotals.
                 Gains gains;
                 for (const Data::ItemProto& item : reply.rewards()) {
                     const std::int64_t held = Data::UserData::Instance().GetItemCount(item.id());
                     // Keeps real increases alone: with 50 held, a total of 80 shows 30, while a
                     // total of 50 or less is left out.
                     if (item.count() > held)
                         gains.emplace_back(item.id(), item.count() - held);
                 }
                 return gains;
             },
         .Rule = online,
         .Succeeded =
             [](const Message::OnlineRewardMsg&, const Gains& gains) {
                 // When no total rose there is nothing to show, and the popup is skipped instead
                 // of opening empty.
                 if (!gains.empty())
                     Data::StateTargets::Current().PopReward(gains, kGainedTitleId);
             },
         .RefusalRule = online,
         .Settled = std::move(callback)});
}

// The callback is tied to success alone, so a caller that locks its button while drawing is not
// told here about a refusal.
void NewYearDraw(OXRestClient& rest, std::function<void(const Message::DrawMsg&)> callback) {
    RestRequest<Message::DrawMsg> request("Activity", "NewYearDraw");
    CallWith<Message::DrawMsg>(
        rest, std::move(request),
        {.Rule =
             [](const Message::DrawMsg& reply) {
                 // The drawn rewards go in first, so the recalculation of the red points that
                 // follows already covers them.
                 Draw::HandleDrawMsg(reply);
                 Data::UserData::Instance().RecalculateAllSupportersRedPoint();
             },
         .Succeeded = std::move(callback)});
}

void RefreshActivityPointState(OXRestClient& rest, std::int32_t type) {
    RestRequest<Message::ActivityPointMsg> request("Activity", "RefreshPointState");
    request.AddParameter("type", type);
    // The rule reads Success itself.
    CallWith<Message::ActivityPointMsg>(rest, std::move(request),
                                        {.Settled =
                                             [](const Message::ActivityPointMsg& reply) {
                                                 // Placed in Settled so that the rule sees refusals
                                                 // too; under Rule it would run for successes alone.
                                                 Data::ActivityReplyRules::ApplyPointRefresh(
                                                     reply, ActivitySink());
                                             }},
                                        false, [](const RestException&) {});
}

// Gives the state layer a function to call, so it can ask for a refresh without holding a request
// client itself. Until this has run, that function is not in place.
void InstallPointRefresh() {
    Data::UserDataServices::SetActivityPointRefresh([](std::int32_t type) {
        // The client is looked up on each refresh because it may not be running at that moment. A
        // refresh asked for then is logged and dropped; it is not queued for later.
        if (auto* rest = OXRestClient::Instance())
            RefreshActivityPointState(*rest, type);
        else
            Flint::FlintLog::LogError(
                "activity point refresh dropped: the request client is not running");
    });
}

void Activity2_BuyTicket(OXRestClient& rest, std::int64_t count,
                         std::function<void(const Message::BuyItemMsg&)> callback) {
    RestRequest request(Data::ItemReplyRows::Activity2BuyTicket);
    request.AddParameter("count", count);
    CallWith<Message::BuyItemMsg>(
        rest, std::move(request),
        {.Rule =
             [](const Message::BuyItemMsg& reply) {
                 // Reported as one purchase at 100 whatever the count, as the analytics expect.
                 App::GameLogManager::OnPurchase("活动挑战券", 1, 100);
                 // Stores what the reply says about the purchase. The popup comes afterwards, in
                 // the success handler.
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::Activity2BuyTicket, reply,
                                             ShopSink());
             },
         .Succeeded =
             [count](const Message::BuyItemMsg&) {
                 // Shows the count that was asked for, as the reply is not consulted here.
                 Data::StateTargets::Current().PopReward({{kRaidTicket, count}}, kGainedTitleId);
             },
         .Settled = std::move(callback)});
}

void Activity2_GetDailyTicket(OXRestClient& rest,
                              std::function<void(const Message::CommonMsgWithParam&)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("Activity2", "GetDailyTicket");
    // The rule reads Success itself.
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const Message::CommonMsgWithParam& reply) {
            // The count has to be read before the rule runs, because the rule may change it and
            // the popup shows the difference: 3 before and 5 after shows 2 tickets.
            const std::int32_t held =
                Data::UserDataActivitySink::MainActivityRecord().TicketCount()->Value();
            // The result tells whether the reply was applied. On a refusal the popup is skipped,
            // but the callback below still runs.
            if (Data::ActivityReplyRules::ApplyMainActivity(
                    Data::ActivityReplyRules::MainActivityOperation::GetDailyTicket, reply,
                    ActivitySink())) {
                const std::int32_t now =
                    Data::UserDataActivitySink::MainActivityRecord().TicketCount()->Value();
                Data::StateTargets::Current().PopReward({{kRaidTicket, now - held}},
                                                        kGainedTitleId);
            }
            if (callback)
                callback(reply);
        }});
}

// The index goes to the server and no further: the rule is given the reply alone, so the new state
// has to come from there.
void Activity2_StartChallenge(OXRestClient& rest, std::int32_t index,
                              std::function<void(const Message::CommonMsgWithParam&)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("Activity2", "StartChallenge");
    request.AddParameter("index", index);
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Rule =
             [](const Message::CommonMsgWithParam& reply) {
                 Data::ActivityReplyRules::ApplyMainActivity(
                     Data::ActivityReplyRules::MainActivityOperation::StartChallenge, reply,
                     ActivitySink());
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)});
}

void Activity2_GetFreeSuccessReward(OXRestClient& rest, std::int32_t index,
                                    FreeSuccessCallback callback) {
    RestRequest<Message::CommonMsgWithParam> request("Activity2", "GetFreeSuccessReward");
    request.AddParameter("index", index);
    // The rule reads Success itself.
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const Message::CommonMsgWithParam& reply) {
            // At most one of the two is filled, since the spare is tried only after the supporter
            // fails to parse.
            std::optional<Data::SupporterProto> supporter;
            std::optional<Data::SuperfluousSupporterProto> spare;
            // The rule runs first and does the storing; the parsing that follows changes no state
            // and serves the callback alone.
            if (Data::ActivityReplyRules::ApplyMainActivity(
                    Data::ActivityReplyRules::MainActivityOperation::GetFreeSuccessReward, reply,
                    ActivitySink()) &&
                !reply.param().empty()) {
                // The rule has read Param one way or the other; the same reading names it here.
                try {
                    supporter = Data::SchemaCodec::ParseJson<Data::SupporterProto>(reply.param());
                } catch (const Data::SchemaError&) {
                    // Param did not read as a supporter, so it is tried as a spare. If that fails
                    // too, the error is swallowed and the callback gets two null pointers.
                    try {
                        spare = Data::SchemaCodec::ParseJson<Data::SuperfluousSupporterProto>(
                            reply.param());
                    } catch (const Data::SchemaError&) {
                    }
                }
            }
            // The pointers lead to locals of this handler and are valid during the call alone, so
            // a callback that needs the data later has to copy it.
            if (callback)
                callback(reply, supporter ? &*supporter : nullptr, spare ? &*spare : nullptr);
        }});
}

// The client is held by reference across the wait, so it has to outlive the task.
platform::Task<Message::ActivityShopBuyMsg> BuyActivityShopItem(OXRestClient& rest,
                                                                std::uint32_t goodId,
                                                                std::uint32_t activityType,
                                                                std::int32_t count) {
    RestRequest<Message::ActivityShopBuyMsg> request("ActivityRaid", "BuyItem");
    request.AddParameter("activityType", activityType);
    request.AddParameter("goodId", goodId);
    request.AddParameter("count", count);
    // The shop rule reads the reply it may rewrite: it runs on the reply the caller gets.
    const ReplyPolicy<Message::ActivityShopBuyMsg> policy{.ShowsRefusal = true};
    Message::ActivityShopBuyMsg reply = co_await AwaitWith(rest, std::move(request), policy);
    // A refusal skips the log and the rule and is returned as it came, so the caller has to test
    // success itself.
    if (reply.success()) {
        Flint::FlintLog::Log("ActivityRaid/BuyItem good " + std::to_string(goodId) + " x" +
                             std::to_string(count));
        // Works on the local reply, which is then returned. Applying the rule to a copy would
        // leave the caller with the reply as it was before the rewrite.
        Data::ActivityReplyRules::ApplyShopBuy(reply, ActivitySink());
    }
    co_return reply;
}

// Stores nothing: the ranking goes straight to the caller, who keeps it if it is needed again.
platform::Task<Message::TopTwentyMsg> GetActivityTopTwenty(OXRestClient& rest, std::int32_t index) {
    RestRequest<Message::TopTwentyMsg> request("CharacterData", "GetActivityTopTwenty");
    request.AddParameter("index", index);
    const ReplyPolicy<Message::TopTwentyMsg> policy{};
    co_return co_await AwaitWith(rest, std::move(request), policy);
}

// Calls the same operation as GetActivityTopTwenty, but with a start added and the reply read as
// another type. The start parameter and the reply type belong together and have to be changed
// together.
platform::Task<Message::TwentyPlayerMsg> GetActivityTwenty(OXRestClient& rest, std::int32_t index,
                                                           std::int32_t start) {
    RestRequest<Message::TwentyPlayerMsg> request("CharacterData", "GetActivityTopTwenty");
    request.AddParameter("index", index);
    request.AddParameter("start", start);
    const ReplyPolicy<Message::TwentyPlayerMsg> policy{};
    co_return co_await AwaitWith(rest, std::move(request), policy);
}

platform::Task<std::int32_t> GetSelfDuelRank(OXRestClient& rest) {
    RestRequest<Message::CommonMsg> request("PVP", "GetSelfRank");
    const ReplyPolicy<Message::CommonMsg> policy{};
    const Message::CommonMsg reply = co_await AwaitWith(rest, std::move(request), policy);
    // The rank travels as text in Message, and SelfRank turns it into the number.
    co_return Data::DuelReplyRules::SelfRank(reply.message());
}

void Activity_DailyGiftRefresh(OXRestClient& rest,
                               std::function<void(const Message::CommonMsg&)> callback) {
    RestRequest<Message::CommonMsg> request("Activity", "DailyGiftRefresh");
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Rule =
             [](const Message::CommonMsg& reply) {
                 // Parsed into a local first, so an unreadable Message leaves the stored daily
                 // gift as it was. The callback runs in either case.
                 Data::DailyGiftDataProto data;
                 if (Data::ReplyText::Json(reply.message(), data, "Activity/DailyGiftRefresh"))
                     ShopSink().SetDailyGiftData(data);
             },
         .Settled = std::move(callback)});
}

void Activity_DailyGiftSelect(OXRestClient& rest, std::int32_t index) {
    RestRequest<Message::CommonMsg> request("Activity", "DailyGiftSelect");
    request.AddParameter("Index", index);
    // The order is placed once the server has accepted the selection. It names the same good
    // whatever was selected, so the choice has to be known to the server first; a refusal shows
    // its Message and places no order.
    CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Succeeded =
             [&rest](const Message::CommonMsg&) { Charge::ApplyAnOrder(rest, kDailyGiftGood); },
         .ShowsRefusal = true});
}

}  // namespace Orvex::Activities
