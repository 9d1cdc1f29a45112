// The activities of contracts "Activity" and "Activity2": point-task recounts, the online reward, the
// tier claims of the point, consume and launch activities, and the main activity's tickets, stages
// and bonuses. Every rule reads the server's own tables; state lives in the player's record.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <string>

#include "Configs/GameStartActivityPoint.pb.h"
#include "Messages/ActivityPointMsg.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/OnlineRewardMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/activities/MainActivityTable.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/MapEntries.h"
#include "Configs/TicketConfig.pb.h"
#include "data/shop/TicketType.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::MapEntries;
using Orvex::Message::ActivityPointMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::OnlineRewardMsg;
using Orvex::Message::SuperMarketGiftMsg;
namespace Config = Orvex::Config;

// The point balance is held as an ordinary item. RefreshPointState adds to it and
// GetRewardActivityPoint compares it with a tier's threshold, so both must use the same id.
constexpr std::uint32_t kPointItem = 300002;
// BuyTicket compares the ticket's price item with this id to decide whether a purchase counts as
// diamond consumption.
constexpr std::uint32_t kDiamondItem = 100003;

// Keeps the sub-second part, so spans measured from a stored time are not rounded to whole
// seconds.
platform::DateTime FromStamp(const google::protobuf::Timestamp& stamp) {
    return platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos());
}

// ---- point tasks --------------------------------------------------------------------------------

// Every task of the kind moves one step; a task that becomes met awards its points.
ActivityPointMsg RefreshPointState(const DevRequest& request) {
    const auto type = static_cast<Config::ActivityPointType>(request.Int("type"));
    const auto table = ServerTable<Config::ActivityPointTable>(request.Server());
    // Progress is counted per call, not taken from the request: one request is one step for the
    // tasks of the given type. Tasks of other types are neither changed nor sent back.
    return Transact<ActivityPointMsg>(request, [&](CharacterDataProto& r, ActivityPointMsg& reply) {
        for (std::uint32_t id : table->GetPointTaskByType(type)) {
            const auto& task = table->GetPointTask(id);
            Orvex::Data::PointTaskProto* held = nullptr;
            for (auto& t : *r.mutable_pointtasks()) {
                if (t.id() == id)
                    held = &t;
            }
            // A task the record has not seen yet gets an entry with progress 0, so its first step
            // below brings it to 1.
            if (held == nullptr) {
                held = r.add_pointtasks();
                held->set_id(id);
            }
            // The state before the step is kept because points are due only on the change from
            // unmet to met. For a task met at 3, the step from 2 to 3 pays; the step from 3 to 4
            // finds wasMet true and pays nothing, though progress still rises.
            const bool wasMet = table->IsMet(task, held->progress());
            held->set_progress(held->progress() + 1);
            if (!wasMet && table->IsMet(task, held->progress()))
                AddHolding(r, kPointItem, task.param(), nullptr);
            *reply.add_tasks() = *held;
        }
        // The reply carries the total balance after the loop, not the gain, and does so even when
        // no task paid points.
        auto* points = reply.add_items();
        points->set_id(kPointItem);
        points->set_count(Holding(r, kPointItem));
    });
}

// ---- seven-day carnival -------------------------------------------------------------------------

// The record's value for task `index` of day `key` against its target, as the client counts it.
bool CarnivalTaskComplete(const CharacterDataProto& r, std::int32_t key, std::int32_t param) {
    // The day decides which part of the record is measured, and param is the target in that day's
    // own unit. A day without a case is never complete, so a new day in the table needs a case
    // here before it can be claimed.
    switch (key) {
        case 1:
            // The target is compared with one less than the stored floor: floor 11 meets a param
            // of 10, floor 10 does not. The subtraction is done in signed 64 bits, so a floor of 0
            // gives -1.
            return static_cast<std::int64_t>(r.floor()) - 1 >= param;
        case 2:
            return static_cast<std::int64_t>(r.currentlevel()) >= param;
        case 3: {
            // The lowest of the eight upgrades decides: with param 10, seven upgrades at 10 and
            // one at 9 is still incomplete.
            const std::uint32_t levels[] = {r.upgrade1(), r.upgrade2(), r.upgrade3(), r.upgrade4(),
                                            r.upgrade5(), r.upgrade6(), r.upgrade7(), r.upgrade8()};
            return std::all_of(std::begin(levels), std::end(levels), [param](std::uint32_t level) {
                // A negative param is met outright. Without that test the cast to unsigned would
                // turn it into a huge level that no upgrade reaches.
                return param < 0 || level >= static_cast<std::uint32_t>(param);
            });
        }
        case 4:
            return r.totalduelwincount() >= param;
        case 5: {
            // param packs an entry key and a required value, three values to a key, counted from
            // 1. Param 5 gives packed 4, so key 4 / 3 + 1 = 2 and a required value of 4 % 3 + 1 =
            // 2. Params 1 to 3 belong to key 1.
            const auto packed = static_cast<std::uint32_t>(param - 1);
            // Stays 0 when the record has no entry for that key, which fails the test below
            // because the required value is at least 1.
            std::int32_t progress = 0;
            for (const auto& entry : r.bossfightdata().contents()) {
                if (entry.key() == packed / 3 + 1)
                    progress = entry.value();
            }
            return progress >= static_cast<std::int32_t>(packed % 3) + 1;
        }
        case 6:
            return r.supporters_size() >= param;
        case 7: {
            // Counts set bits over the claim masks of the carnival days, since a claimed task is
            // one bit. Masks 3 and 4 hold 2 + 1 = 3 claims.
            std::int32_t claims = 0;
            for (const std::int32_t mask : r.sevendayscarnivalrewardget())
                claims += std::popcount(static_cast<std::uint32_t>(mask));
            return claims >= param;
        }
        default:
            return false;
    }
}

// A task of an open day, complete and not yet claimed: its bit set, its reward added.
Orvex::Message::BlessMsg GetRewardSevenDaysCarnival(const DevRequest& request) {
    const auto table = ServerTable<Config::FestivalRewardTable>(request.Server());
    const std::int32_t key = request.Int("key");
    const std::int32_t index = request.Int("index");
    return Transact<Orvex::Message::BlessMsg>(
        request, [&](CharacterDataProto& r, Orvex::Message::BlessMsg& reply) {
            const auto* day = table->Contents().Find(key);
            const platform::DateTime registered = FromStamp(r.registertime()).Date();
            // Both sides are cut to their dates, so the count moves at midnight and not 24 hours
            // after registration. A player registered late on the 1st has since = 1 from the start
            // of the 2nd.
            const auto since =
                static_cast<std::int32_t>((ActivityClock::Now().Date() - registered).TotalDays());
            // Day key opens key - 1 dates after registration: day 3 needs since to be 2 or more.
            // Day 7 is exempt from the wait. The null test must come first because festival_size
            // is read through day, and the bound of 7 matches the seven masks kept below.
            if (!day || key > 7 || index < 0 || index >= day->value().festival_size() ||
                (since < key - 1 && key != 7)) {
                throw Refusal{"七日狂欢任务未开放"};
            }
            // The list may be shorter than seven in the record. Padding it with empty masks makes
            // key - 1 a valid position for both the read and the later set.
            while (r.sevendayscarnivalrewardget_size() < 7)
                r.add_sevendayscarnivalrewardget(0);
            const std::int32_t mask = r.sevendayscarnivalrewardget(key - 1);
            if ((mask & (1 << index)) != 0) {
                throw Refusal{"奖励已领取"};
            }
            const auto& task = day->value().festival(index);
            if (!CarnivalTaskComplete(r, key, task.param())) {
                throw Refusal{"任务未完成"};
            }
            // The mask read above is written back with one more bit, so other claims of the day
            // stay: mask 3 with index 2 becomes 7.
            r.set_sevendayscarnivalrewardget(key - 1, mask | (1 << index));
            AddHolding(r, task.reward().item(), task.reward().num(), nullptr);
            auto* item = reply.add_items();
            item->set_id(task.reward().item());
            item->set_count(task.reward().num());
        });
}

// ---- online reward ------------------------------------------------------------------------------

OnlineRewardMsg ReceiveOnlineGift(const DevRequest& request) {
    const auto table = ServerTable<Config::OnlineRewardTable>(request.Server());
    const platform::DateTime now = ActivityClock::Now();
    return Transact<OnlineRewardMsg>(request, [&](CharacterDataProto& r, OnlineRewardMsg& reply) {
        // Runs before onlinerewardcount and the last reward time are read, so the checks below see
        // the record as the day roll leaves it.
        RollActivityDay(request.Server(), r);
        const platform::DateTime registered = FromStamp(r.registertime());
        // Reward days are counted from 05:00 UTC on the registration date, whatever the hour of
        // registration.
        const platform::DateTime dayStart =
            platform::DateTime(registered.Year(), registered.Month(), registered.Day(), 5, 0, 0,
                               platform::DateTimeKind::Utc);
        // Days count from 1. Registered at 20:00 on the 1st, a player is on day 1 at 04:00 on the
        // 2nd (23 hours) and on day 2 from 05:00. Registration before 05:00 first gives a small
        // negative span, which the cast cuts to 0, so that is day 1 too.
        const auto day = static_cast<std::int32_t>((now - dayStart).TotalDays()) + 1;
        // The number of rewards already taken picks the next one, so they are paid in table order
        // and a null entry means none is left.
        const auto* entry = table->HaveNextReward(day, r.onlinerewardcount());
        *reply.mutable_lastonlinerewardtime() = r.lastonlinerewardtime();
        // Both refusals here set KeepsReply, and the last reward time is put in the reply ahead of
        // them so that it is already there when they are thrown.
        if (entry == nullptr) {
            throw Refusal{.Text = "今日在线奖励已领完", .KeepsReply = true};
        }
        // The wait is in minutes and runs from the previous claim, not from the start of the day.
        // It does not use the seconds stored by UploadOnlineSecond.
        if ((now - FromStamp(r.lastonlinerewardtime())).TotalMinutes() < entry->time()) {
            throw Refusal{.Text = "在线时间不足", .KeepsReply = true};
        }
        for (const auto& [item, amount] : table->GetRewards(*entry))
            AddHolding(r, item, amount, reply.mutable_rewards());
        r.set_onlinerewardcount(r.onlinerewardcount() + 1);
        // Restarts the wait for the next reward. The reply's copy, filled before the checks, is
        // then refreshed to match.
        SetTimestamp(r.mutable_lastonlinerewardtime(), now);
        *reply.mutable_lastonlinerewardtime() = r.lastonlinerewardtime();
        reply.set_onlinerewardcount(r.onlinerewardcount());
    });
}

// "onlineSecond": the seconds online today as the client counts them; a count below zero is refused.
Orvex::Message::CommonMsg UploadOnlineSecond(const DevRequest& request) {
    const std::int64_t seconds = request.Int("onlineSecond");
    using Orvex::Message::CommonMsg;
    // The range is tested on the 64-bit value because it is narrowed to 32 bits when stored:
    // 2147483647 passes, 2147483648 is refused.
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max())
        return RefusedReply<CommonMsg>("在线时间无效");
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        RollActivityDay(request.Server(), r);
        // The uploaded value replaces the stored one and is not added to it, so the client must
        // send its running total.
        r.set_onlinesecond(static_cast<std::int32_t>(seconds));
    });
}

// ---- tier claims --------------------------------------------------------------------------------

// Claims tier index of a claimed-tier record when it is reached and unclaimed; only item rewards
// are granted here.
template <class Record, class Tiers, class Reached>
SuperMarketGiftMsg Claim(const DevRequest& request, Record* (CharacterDataProto::*record)(),
                         const Tiers& tiers, Reached&& reached) {
    // The three claim endpoints share this body. They differ in the record accessor passed as a
    // member pointer, the tier list, and the reached test, which gets the record and the chosen
    // tier.
    const auto index = request.Int("index");
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            Record& claimed = *(r.*record)();
            // A missing entry and an entry holding false both mean unclaimed. The result is used
            // only once the index has passed the range tests, as the condition below stops at the
            // first one that holds.
            const auto* flag =
                MapEntries::Find(claimed.isrewardget(), static_cast<std::int32_t>(index));
            if (index < 0 || index >= tiers.size() || (flag != nullptr && flag->value())) {
                throw Refusal{"奖励不可领取"};
            }
            const auto& tier = tiers.Get(static_cast<int>(index));
            if (!reached(r, tier)) {
                throw Refusal{"条件未达成"};
            }
            // Set whatever the tier's itemtype, so a tier of another kind is marked claimed as
            // well and leaves the reply's items empty.
            MapEntries::Set(claimed.mutable_isrewardget(), static_cast<std::int32_t>(index), true);
            if (tier.itemtype() == 1)
                AddHolding(r, tier.item(), tier.num(), reply.mutable_items());
        });
}

// Points are compared, not spent, so one balance can reach several tiers: 100 points open both a
// tier at 50 and a tier at 100.
SuperMarketGiftMsg GetRewardActivityPoint(const DevRequest& request) {
    const auto table = ServerTable<Config::ActivityPointTable>(request.Server());
    return Claim(request, &CharacterDataProto::mutable_activitypointdata, table->Config().rewards(),
                 [](const CharacterDataProto& r, const Config::ActivityPointReward& tier) {
                     return Holding(r, kPointItem) >= tier.point();
                 });
}

// Measures diamondconsume, the running sum that BuyTicket raises, and not the diamonds now held.
SuperMarketGiftMsg GetRewardActivityConsume(const DevRequest& request) {
    const auto table = ServerTable<Config::ActivityConsumeTable>(request.Server());
    return Claim(
        request, &CharacterDataProto::mutable_activityconsumedata, table->Config().rewards(),
        [](const CharacterDataProto& r, const Config::ActivityConsumeConfig::RewardInfo& t) {
            return Config::ActivityConsumeTable::CanClaim(t, r.diamondconsume());
        });
}

SuperMarketGiftMsg GetRewardActivityBeginning7Day(const DevRequest& request) {
    const auto table = ServerTable<Config::GameStartActivityPointTable>(request.Server());
    // EntryAt(0) needs at least one entry. An empty table is answered with an empty reply instead
    // of a refusal.
    if (table->Contents().empty())
        return SuperMarketGiftMsg();
    const auto& ladder = table->Contents().EntryAt(0).value();
    return Claim(request, &CharacterDataProto::mutable_activitybeginning7daysdata, ladder.reward(),
                 [&](const CharacterDataProto& r, const Config::GameStartActivityPointReward& t) {
                     // The item that counts as points is named by the table's first entry, so it
                     // need not be kPointItem.
                     return Holding(r, ladder.pointitem()) >= t.point();
                 });
}

// ---- main activity ("Activity2") ------------------------------------------------------------------

// The row the client's raid menu and battle read.
const Config::MainActivityConfig* MainRow(const DevRequest& request) {
    // The row is chosen by the current activity time and may be null. The ticket, start and bonus
    // endpoints refuse on null, while GetChallengeReward still counts the win and leaves out the
    // reward.
    const auto table = ServerTable<Config::MainActivityTable>(request.Server());
    return table->RowAt(ActivityClock::Now());
}

CommonMsgWithParam GetDailyTicket(const DevRequest& request) {
    const auto* row = MainRow(request);
    return Transact<CommonMsgWithParam>(
        request, [&](CharacterDataProto& r, CommonMsgWithParam& reply) {
            // Must precede the isticketget test, so that the flag is judged after the day roll has
            // been applied.
            RollActivityDay(request.Server(), r);
            auto& data = *r.mutable_activitydatas2();
            if (row == nullptr || data.isticketget())
                throw Refusal{"今日已领取"};
            data.set_isticketget(true);
            // The row's tickets are added to those held, and param returns the new total, not the
            // number granted.
            data.set_ticketcount(data.ticketcount() + row->ticket());
            reply.set_param(std::to_string(data.ticketcount()));
        });
}

constexpr const char* kChallenge = "challenge";  // a stage of the main activity's raid

CommonMsgWithParam StartChallenge(const DevRequest& request) {
    const auto index = request.Int("index");
    const auto* row = MainRow(request);
    return Transact<CommonMsgWithParam>(
        request, [&](CharacterDataProto& r, CommonMsgWithParam& reply) {
            auto& data = *r.mutable_activitydatas2();
            // raidsuccess is both the number of stages cleared and the index of the next one. With
            // 2 cleared, stages 0 and 1 can be replayed, stage 2 can be tried for the first time
            // and stage 3 is refused.
            if (row == nullptr || index < 0 || index >= row->raid_size() ||
                index > data.raidsuccess() || data.ticketcount() <= 0)
                throw Refusal{"无法挑战"};
            // The ticket is paid at the start, whatever the outcome. GetChallengeReward takes no
            // further ticket.
            data.set_ticketcount(data.ticketcount() - 1);
            // Records the battle under character, kind and index. GetChallengeReward closes it
            // with the same three values, so a change to any of them must be made in both places.
            OpenBattles::Open(request.State(), r.id(), kChallenge, index);
            reply.set_message(std::to_string(data.ticketcount()));
        });
}

// The first reward of the stage the win cleared, added to the record and told in the reply's one
// reward entry (the client reads the first): the stage's first clear pays its story reward, a
// later clear its free reward. An item comes as its new total, a supporter joins (or adds a
// surplus copy when held), a supporter artifact is a new piece of its kind; other kinds pay
// nothing.
void PayStageReward(const Config::ActivityRaidInfo& stage, bool firstClear, CharacterDataProto& r,
                    Orvex::Message::DrawMsg& reply) {
    // An empty list adds no entry to the reply, so a caller sees either no reward or exactly one.
    const auto& rewards = firstClear ? stage.storyreward() : stage.freereward();
    if (rewards.empty())
        return;
    const auto& reward = rewards.Get(0);
    // These codes belong to the raid table's rewards. They differ from the tiers in Claim, where
    // itemtype 1 is the item.
    constexpr std::uint32_t kSupporterReward = 1, kSupporterArtifactReward = 2, kItemReward = 3;
    if (reward.itemtype() == kItemReward) {
        // A fresh list receives the change from AddHolding, so its first element is the item just
        // paid.
        ChangedItems total;
        AddHolding(r, reward.itemid(), reward.num(), &total);
        *reply.add_rewards()->mutable_item() = total.Get(0);
    } else if (reward.itemtype() == kSupporterReward) {
        Orvex::Data::SupporterProto joined;
        Orvex::Data::SuperfluousSupporterProto surplus;
        auto* entry = reply.add_rewards();
        // The return value tells which of the two objects was filled: true for joined, false for
        // surplus. One supporter is granted per win; the reward's num is used for items alone.
        if (GrantSupporter(r, reward.itemid(), joined, surplus))
            *entry->mutable_supporter() = joined;
        else
            *entry->mutable_superfluoussupporter() = surplus;
    } else if (reward.itemtype() == kSupporterArtifactReward) {
        *reply.add_rewards()->mutable_supporterartifact() =
            GrantSupporterArtifact(r, reward.itemid());
    }
}

// Answered as a draw message, the reply type the client reads for this request: the two counters
// in Message and the stage's reward.
Orvex::Message::DrawMsg GetChallengeReward(const DevRequest& request) {
    const auto index = request.Int("index");
    request.Text("battleRecord");
    const auto* row = MainRow(request);
    using Orvex::Message::DrawMsg;
    return Transact<DrawMsg>(request, [&](CharacterDataProto& r, DrawMsg& reply) {
        // Comes before any counter moves, so a win is counted against the battle that
        // StartChallenge opened for this index.
        OpenBattles::CloseOrRefuse(request.State(), r.id(), kChallenge, index);
        auto& data = *r.mutable_activitydatas2();
        // Must be worked out before raidsuccess is raised, since the same value later selects the
        // story or free reward. With raidsuccess 2, a win on stage 2 is a first clear and makes it
        // 3; a win on stage 0 adds one to freesuccesscount instead.
        const bool firstClear = index == data.raidsuccess();
        if (firstClear)
            data.set_raidsuccess(data.raidsuccess() + 1);
        else if (index >= 0 && index < data.raidsuccess())
            data.set_freesuccesscount(data.freesuccesscount() + 1);
        else
            throw Refusal{"关卡未解锁"};
        // Both counters are sent after the update, cleared stages first: 3 cleared and 5 repeat
        // wins give "3,5".
        reply.set_message(std::to_string(data.raidsuccess()) + "," +
                          std::to_string(data.freesuccesscount()));
        // The row is looked up again for this request and may be null or have fewer stages than
        // when the battle began. The counters above still advance then, and no reward is paid.
        if (row != nullptr && index < row->raid_size())
            PayStageReward(row->raid(static_cast<int>(index)), firstClear, r, reply);
    });
}

// The price of one raid ticket: the first purchase's entry of the ticket table's Activity2 row
// (type 100); none without one.
std::optional<std::pair<std::uint32_t, std::int64_t>> TicketPrice(const DevRequest& request) {
    const auto rows = ServerRows<Config::TicketConfig>(request.Server(), "TicketConfig");
    for (const auto& row : rows->contents()) {
        if (row.key() != static_cast<std::uint32_t>(Config::TicketType::Activity2))
            continue;
        for (const auto& cost : row.value().cost()) {
            // Cost entries for later purchases are passed over, so the price does not rise with
            // tickets already bought. The pair is item id first, amount second.
            if (cost.times() == 1)
                return std::pair(cost.itemid(), cost.itemcount());
        }
    }
    return std::nullopt;
}

// Each ticket at that price; the reply carries the new ticket count in Message and the diamonds
// after the purchase.
Orvex::Message::BuyItemMsg BuyTicket(const DevRequest& request) {
    const auto count = request.Int("count");
    using Orvex::Message::BuyItemMsg;
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& r, BuyItemMsg& reply) {
        auto& tickets = *r.mutable_activitydatas2();
        const auto cost = TicketPrice(request);
        if (!cost)
            throw Refusal{"钻石不足"};
        // The first limit keeps the new ticket count within 32 bits. The second divides instead of
        // multiplying, so a huge count cannot overflow: 250 held at a price of 60 gives 4, so 4
        // tickets pass and 5 are refused. The divisor is at least 1, which rules out division by
        // zero.
        if (count < 1 || count > std::numeric_limits<std::int32_t>::max() - tickets.ticketcount() ||
            Holding(r, cost->first) / std::max<std::int64_t>(cost->second, 1) < count)
            throw Refusal{"钻石不足"};
        AddHolding(r, cost->first, -cost->second * count, nullptr);
        // Spending counts towards the consume activity's tiers only when the price is in diamonds;
        // a price in another item leaves diamondconsume as it was.
        if (cost->first == kDiamondItem)
            r.set_diamondconsume(r.diamondconsume() + cost->second * count);
        tickets.set_ticketcount(tickets.ticketcount() + static_cast<std::int32_t>(count));
        reply.set_message(std::to_string(tickets.ticketcount()));
        reply.set_diamond(r.diamond());
        reply.set_diamondconsume(r.diamondconsume());
    });
}

CommonMsgWithParam GetFreeSuccessReward(const DevRequest& request) {
    const auto index = request.Int("index");
    const auto* row = MainRow(request);
    return Transact<CommonMsgWithParam>(
        request, [&](CharacterDataProto& r, CommonMsgWithParam& reply) {
            auto& data = *r.mutable_activitydatas2();
            // The order matters: the row and the index range are tested before the index is used
            // for the shift and the threshold lookup. The limit of 32 is the width of the claim
            // mask. freesuccesscount is a threshold and is not spent, so 10 repeat wins satisfy
            // steps at 5 and at 10.
            if (row == nullptr || index < 0 || index >= row->raidreward_size() || index >= 32 ||
                (data.bonusrewardget() & (1 << index)) != 0 ||
                data.freesuccesscount() < row->raidreward(static_cast<int>(index)))
                throw Refusal{"奖励不可领取"};
            // With step 0 claimed the mask is 1; claiming step 1 makes it 3, and that whole mask
            // is what message returns.
            data.set_bonusrewardget(data.bonusrewardget() | (1 << index));
            // The step's supporter joins the record, or a held one gains a surplus copy.
            Orvex::Data::SupporterProto joined;
            Orvex::Data::SuperfluousSupporterProto spare;
            // The supporter comes from the row and not from the step, so a second step claimed
            // under the same row grants the same one, normally as a surplus copy.
            const bool isNew = GrantSupporter(r, row->rewardsupport(), joined, spare);
            reply.set_message(std::to_string(data.bonusrewardget()));
            reply.set_param(isNew ? Orvex::Data::SchemaCodec::ToJson(joined)
                                  : Orvex::Data::SchemaCodec::ToJson(spare));
        });
}

}  // namespace

// The handlers above have internal linkage, so their registrations must stay in this file. The two
// strings are the contract and method names, followed by the reply type the handler returns.
DEVSERVER_ENDPOINT(Game, "Activity", "RefreshPointState", ActivityPointMsg, RefreshPointState);
DEVSERVER_ENDPOINT(Game, "Activity", "ReceiveOnlineGift", OnlineRewardMsg, ReceiveOnlineGift);
DEVSERVER_ENDPOINT(Game, "Activity", "UploadOnlineSecond", Orvex::Message::CommonMsg,
                   UploadOnlineSecond);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardSevenDaysCarnival", Orvex::Message::BlessMsg,
                   GetRewardSevenDaysCarnival);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardActivityPoint", SuperMarketGiftMsg,
                   GetRewardActivityPoint);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardActivityConsume", SuperMarketGiftMsg,
                   GetRewardActivityConsume);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardActivityBeginning7Day", SuperMarketGiftMsg,
                   GetRewardActivityBeginning7Day);
DEVSERVER_ENDPOINT(Game, "Activity2", "GetDailyTicket", CommonMsgWithParam, GetDailyTicket);
// The raid calls depend on each other through the record: tickets come from GetDailyTicket or
// BuyTicket, StartChallenge spends one and opens the battle, GetChallengeReward closes it and
// counts the win, and repeat wins unlock the steps of GetFreeSuccessReward.
DEVSERVER_ENDPOINT(Game, "Activity2", "StartChallenge", CommonMsgWithParam, StartChallenge);
DEVSERVER_ENDPOINT(Game, "Activity2", "GetChallengeReward", Orvex::Message::DrawMsg,
                   GetChallengeReward);
DEVSERVER_ENDPOINT(Game, "Activity2", "BuyTicket", Orvex::Message::BuyItemMsg, BuyTicket);
DEVSERVER_ENDPOINT(Game, "Activity2", "GetFreeSuccessReward", CommonMsgWithParam,
                   GetFreeSuccessReward);

}  // namespace devserver
