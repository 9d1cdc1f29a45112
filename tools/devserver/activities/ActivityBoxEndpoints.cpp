// The box activities of contract "Activity": today's free treasure keys, a treasure box opened with
// one box and one key, and a summer box bought for diamonds from the day's allowance of its row. A
// box holds one reward of its row by weight, an amount between its least and most; the replies list
// every changed total.
#include <cstdint>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/TreasureTable.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/SeededRandom.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::SuperMarketGiftMsg;
namespace Config = Orvex::Config;

constexpr std::uint32_t kBox = 300000;
constexpr std::uint32_t kKey = 300001;
constexpr std::uint32_t kDiamond = 100003;
constexpr std::int64_t kDailyKeys = 3;
constexpr std::int64_t kSummerPrice = 20;
constexpr const char* kTreasureFlag = "TreasureBox";
constexpr std::uint32_t kTreasureDraw = 11, kSummerDraw = 12;  // the draw streams' kinds

// A box's draw stream, seeded by the character, the box's kind and how many it had before: a play
// opens the same boxes from run to run.
SeededRandom BoxRandom(const CharacterDataProto& r, std::uint32_t kind, std::int64_t before) {
    return SeededRandom(r.id(), kind, before);
}

// One reward of the row added to the record; only items (kind 1) are kept by the local server.
template <class Table>
void GrantBox(const Table& table, const Config::OneActivityTreasure& row, CharacterDataProto& r,
              SuperMarketGiftMsg& reply, SeededRandom random) {
    if (row.rewards().empty())
        return;
    const auto& reward = table.RandomReward(row, random);
    const std::int64_t count = random.NextLong(reward.mincount(), reward.maxcount() + 1);
    if (reward.itemtype() == 1)
        AddHolding(r, reward.item(), count, reply.mutable_items());
}

Orvex::Data::BigActivityProto::IsTodayGet& TreasureFlag(CharacterDataProto& r) {
    for (auto& flag : *r.mutable_bigactivitydata()->mutable_istodaygetdatas()) {
        if (flag.key() == kTreasureFlag)
            return flag;
    }
    auto& flag = *r.mutable_bigactivitydata()->add_istodaygetdatas();
    flag.set_key(kTreasureFlag);
    return flag;
}

SuperMarketGiftMsg GetTreasureBoxKey(const DevRequest& request) {
    return Transact<SuperMarketGiftMsg>(request,
                                        [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
                                            RollActivityDay(request.Server(), r);
                                            auto& flag = TreasureFlag(r);
                                            if (flag.value())
                                                throw Refusal{"今日已领取"};
                                            flag.set_value(true);
                                            AddHolding(r, kKey, kDailyKeys, reply.mutable_items());
                                        });
}

SuperMarketGiftMsg GetTreasureBoxReward(const DevRequest& request) {
    const auto table = ServerTable<Config::ActivityTreasureTable>(request.Server());
    if (table->Contents().empty())
        return RefusedReply<SuperMarketGiftMsg>("活动未开启");
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            if (Holding(r, kBox) < 1 || Holding(r, kKey) < 1)
                throw Refusal{Holding(r, kBox) < 1 ? "宝箱不足" : "钥匙不足"};
            SeededRandom random = BoxRandom(r, kTreasureDraw, Holding(r, kBox));
            AddHolding(r, kBox, -1, reply.mutable_items());
            AddHolding(r, kKey, -1, reply.mutable_items());
            GrantBox(*table, table->Contents().EntryAt(0).value(), r, reply, std::move(random));
        });
}

SuperMarketGiftMsg GetSummerBoxReward(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("key"));
    const auto table = ServerTable<Config::ActivitySummerTable>(request.Server());
    const auto* row = table->Contents().Find(key);
    if (row == nullptr)
        return RefusedReply<SuperMarketGiftMsg>("没有该活动");
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& r, SuperMarketGiftMsg& reply) {
            RollActivityDay(request.Server(), r);
            for (auto& chance : *r.mutable_summerboxchance()->mutable_contents()) {
                if (chance.key() != key || chance.value() < 1)
                    continue;
                if (Holding(r, kDiamond) < kSummerPrice)
                    throw Refusal{"钻石不足"};
                AddHolding(r, kDiamond, -kSummerPrice, reply.mutable_items());
                r.set_diamondconsume(r.diamondconsume() + kSummerPrice);
                SeededRandom random =
                    BoxRandom(r, kSummerDraw, std::int64_t{key} << 32 | chance.value());
                chance.set_value(chance.value() - 1);
                GrantBox(*table, row->value(), r, reply, std::move(random));
                return;
            }
            throw Refusal{"今日购买次数已达上限"};
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Activity", "GetTreasureBoxKey", SuperMarketGiftMsg, GetTreasureBoxKey);
DEVSERVER_ENDPOINT(Game, "Activity", "GetTreasureBoxReward", SuperMarketGiftMsg,
                   GetTreasureBoxReward);
DEVSERVER_ENDPOINT(Game, "Activity", "GetSummerBoxReward", SuperMarketGiftMsg, GetSummerBoxReward);

}  // namespace devserver
