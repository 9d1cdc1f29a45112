/*
 * Serves attendance rewards by day; online entries are also flattened into item and amount pairs,
 * stored under the address of the entry. A caller finds the next entry with HaveNextReward and
 * passes that same reference to GetRewards, since a copy of the entry has another address and is
 * not in the cache.
 */
#include "data/activities/SignInRewardTables.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void OnlineRewardTable::Prepare() {
    _cachedRewards.clear();
    for (const auto& e : Contents()) {
        for (const OneOnlineRewardEntry& entry : e.value().online()) {
            // The lookup creates the list before any item is added, so an entry without rewards is
            // still in the cache.
            Rewards& rewards = _cachedRewards[&entry];
            for (const ItemInfo& item : entry.rewards())
                rewards.emplace_back(item.item(), item.num());
        }
    }
}

const OneOnlineRewardEntry* OnlineRewardTable::HaveNextReward(std::int32_t day,
                                                              std::int32_t rewardTimes) const {
    const auto* entry = Contents().Find(day);
    return entry ? HaveNextReward(entry->value(), rewardTimes) : nullptr;
}

const OneOnlineRewardEntry* OnlineRewardTable::HaveNextReward(const OneDayOnlineReward& row,
                                                              std::int32_t rewardTimes) {
    const std::int32_t taken = rewardTimes < 0 ? 0 : rewardTimes;
    // The count taken is the index of the next entry: of 3 entries, 2 taken gives the last one and
    // 3 taken gives null.
    return taken < row.online_size() ? &row.online(taken) : nullptr;
}

const OnlineRewardTable::Rewards& OnlineRewardTable::GetRewards(
    const OneOnlineRewardEntry& entry) const {
    return PreparedPart(_cachedRewards, entry, "online reward entry");
}

const google::protobuf::RepeatedPtrField<ItemInfo>& DailyLoginTable::GetItemRewardsOfDay(
    std::int32_t day) const {
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(day));
    if (entry == nullptr)
        ThrowMissing(day, "没有第", "天的登陆奖励");
    return entry->value().reward();
}

}  // namespace Orvex::Config
