// The login claims of contract "Activity": the seven-day login ("GetRewardSevenDays", one day a
// calendar day, the day's reward in Message) and the daily sign-in ("GetRewardDailySign", the state
// number in Message, the day's rewards as amounts). Each is one transaction; today's bit refuses a
// second claim. The ten-day gift ("TovrikTestGetRewardTenDays") counts its days the same way.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/SignInRewardTables.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::SchemaCodec;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::SuperMarketGiftMsg;

constexpr std::int32_t kSevenDayToday = 16;
constexpr std::int32_t kSevenDays = 7;
constexpr std::uint32_t kDiamond = 100003;

// Day n's reward: day 7 an artifact of that kind, day 2 its supporter (a surplus copy when held),
// every other day the item.
CommonMsg GetRewardSevenDays(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::LoginRewardTable>(request.Server());
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg& reply) {
        RollActivityDay(request.Server(), r);
        const std::int32_t state = r.sevendaysrewardget();
        const std::int32_t day = (state & 15) + 1;
        if ((state & kSevenDayToday) != 0 || day > kSevenDays) {
            throw Refusal{"今日已领取"};
        }
        const auto& reward = table->GetRewardByDay(day);
        if (day == kSevenDays) {
            std::uint32_t id = 100000;
            for (const auto& held : r.supporterartifacts())
                id = std::max(id, held.id() + 1);
            auto* artifact = r.add_supporterartifacts();
            artifact->set_id(id);
            artifact->set_eid(reward.item());
            artifact->set_level(1);
            reply.set_message(SchemaCodec::ToJson(*artifact));
        } else if (day == 2) {
            Orvex::Data::SupporterProto joined;
            Orvex::Data::SuperfluousSupporterProto surplus;
            reply.set_message(GrantSupporter(r, reward.item(), joined, surplus)
                                  ? SchemaCodec::ToJson(joined)
                                  : SchemaCodec::ToJson(surplus));
        } else {
            AddHolding(r, reward.item(), reward.num(), nullptr);
            Orvex::Data::ItemProto item;
            item.set_id(reward.item());
            item.set_count(reward.num());
            reply.set_message(SchemaCodec::ToJson(item));
        }
        r.set_sevendaysrewardget(day | kSevenDayToday);
    });
}

// The state keeps bit i for each signed day slot and bit N (N the table's days) for today; the next
// slot is the count of signed days. Message is "<state>,<slot>".
SuperMarketGiftMsg GetRewardDailySign(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::DailyLoginTable>(request.Server());
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            RollActivityDay(request.Server(), r);
            const auto days = static_cast<std::int32_t>(table->Contents().size());
            const auto state = static_cast<std::uint32_t>(r.dailysignrewardget());
            const std::uint32_t today = 1u << days;
            const auto slot = std::popcount(state & (today - 1));
            if ((state & today) != 0 || slot >= days) {
                throw Refusal{"今日已签到"};
            }
            for (const auto& reward : table->Contents().EntryAt(slot).value().reward()) {
                AddHolding(r, reward.item(), reward.num(), nullptr);
                auto* added = reply.add_rewards();
                added->set_id(reward.item());
                added->set_count(reward.num());
            }
            const std::uint32_t next = state | (1u << slot) | today;
            r.set_dailysignrewardget(static_cast<std::int32_t>(next));
            reply.set_message(std::to_string(next) + "," + std::to_string(slot));
        });
}

// The ten-day gift: diamonds, the day's amount; the count of days claimed in bits 0-3 and today's
// claim in bit 4. Param is the granted item.
CommonMsgWithParam TovrikTestGetRewardTenDays(const DevRequest& request) {
    static constexpr std::int64_t kAmounts[] = {400, 500, 400, 400, 500, 400, 600, 600, 600, 600};
    constexpr std::uint32_t kToday = 16;
    return Transact<CommonMsgWithParam>(
        request, [&](CharacterDataProto& r, CommonMsgWithParam& reply) {
            RollActivityDay(request.Server(), r);
            const std::uint32_t state = r.tovriktesttenday();
            const std::uint32_t day = state & 15u;
            if ((state & kToday) != 0 || day >= std::size(kAmounts)) {
                throw Refusal{"今日已领取"};
            }
            AddHolding(r, kDiamond, kAmounts[day], nullptr);
            Orvex::Data::ItemProto item;
            item.set_id(kDiamond);
            item.set_count(kAmounts[day]);
            reply.set_param(SchemaCodec::ToJson(item));
            r.set_tovriktesttenday((day + 1) | kToday);
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardSevenDays", CommonMsg, GetRewardSevenDays);
DEVSERVER_ENDPOINT(Game, "Activity", "TovrikTestGetRewardTenDays", CommonMsgWithParam,
                   TovrikTestGetRewardTenDays);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardDailySign", SuperMarketGiftMsg, GetRewardDailySign);

}  // namespace devserver
