// The invite rewards and the growth fund of contract "Activity". InvitedCount holds the players
// invited in its low byte and invite reward i (the table's i-th row) as bit 16 + i;
// GrowthFoundationRewardGet holds the purchase as bit 0 and fund step k as bit k. The fund needs a
// season card running today and its price; a step needs the fund and the step's rank and level.
#include <cstdint>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "data/activities/OfferRewardTables.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;
namespace Config = Orvex::Config;

CommonMsg GetRewardInviteFriend(const DevRequest& request) {
    const auto count = request.Int("count");
    const auto table = ServerTable<Config::InviteRewardTable>(request.Server());
    int index = 0;
    const Config::ItemInfo* reward = nullptr;
    for (const auto& row : table->Contents()) {
        if (row.key() == count) {
            reward = &row.value();
            break;
        }
        ++index;
    }
    if (reward == nullptr || index > 14)
        return RefusedReply<CommonMsg>("奖励不存在");
    const std::int32_t bit = 1 << (16 + index);
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        if ((r.invitedcount() & bit) != 0)
            throw Refusal{"奖励不可领取"};
        if ((r.invitedcount() & 0xFF) < count)
            throw Refusal{"邀请人数不足"};
        r.set_invitedcount(r.invitedcount() | bit);
        AddHolding(r, reward->item(), reward->num(), nullptr);
    });
}

bool SeasonCardRuns(const CharacterDataProto& r) {
    if (!r.has_seasoncardcutoff())
        return false;
    const auto cutOff = platform::DateTime::FromTimestamp(r.seasoncardcutoff().seconds(),
                                                          r.seasoncardcutoff().nanos());
    return cutOff.Date() >= ActivityClock::Now().Date();
}

CommonMsg BuyGrowthFoundation(const DevRequest& request) {
    const auto table = ServerTable<Config::GrowthRewardTable>(request.Server());
    if (table->Contents().Find(1u) == nullptr)
        return RefusedReply<CommonMsg>("成长基金未开放");
    const Config::ItemInfo price = table->BuyCost();
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        if ((r.growthfoundationrewardget() & 1) != 0)
            throw Refusal{"已购买"};
        if (!SeasonCardRuns(r))
            throw Refusal{"当前不是皇家精英"};
        if (Holding(r, price.item()) < price.num())
            throw Refusal{"钻石不足"};
        AddHolding(r, price.item(), -price.num(), nullptr);
        r.set_growthfoundationrewardget(r.growthfoundationrewardget() | 1);
    });
}

CommonMsg GetRewardGrowthFoundation(const DevRequest& request) {
    const auto key = request.Int("key");
    const auto table = ServerTable<Config::GrowthRewardTable>(request.Server());
    const auto* row =
        key > 1 && key <= 30 ? table->Contents().Find(static_cast<std::uint32_t>(key)) : nullptr;
    if (row == nullptr)
        return RefusedReply<CommonMsg>("奖励不存在");
    const auto& step = row->value();
    return Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        const std::int32_t got = r.growthfoundationrewardget();
        if ((got & 1) == 0)
            throw Refusal{"未购买"};
        if ((got & (1 << key)) != 0)
            throw Refusal{"奖励不可领取"};
        // Level is the rank tier, CurrentLevel the level within it.
        const bool reached = r.level() > step.level() ||
                             (r.level() == step.level() && r.currentlevel() >= step.rank());
        if (!reached)
            throw Refusal{"条件未达成"};
        r.set_growthfoundationrewardget(got | (1 << key));
        AddHolding(r, step.reward().item(), step.reward().num(), nullptr);
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardInviteFriend", CommonMsg, GetRewardInviteFriend);
DEVSERVER_ENDPOINT(Game, "Activity", "BuyGrowthFoundation", CommonMsg, BuyGrowthFoundation);
DEVSERVER_ENDPOINT(Game, "Activity", "GetRewardGrowthFoundation", CommonMsg,
                   GetRewardGrowthFoundation);

}  // namespace devserver
