// The activity replies' and the progress push's view of the signed-in player: activity step values,
// shop records, point tasks, claimed tiers, the online gift, the main activity's record, rewards and
// item totals, in UserData::Instance().
#pragma once

#include "data/activities/IActivityStateSink.h"

namespace Orvex::Data {

class ActivityData2;

class UserDataActivitySink final : public IActivityStateSink {
public:
    // The player's main-activity record, made when a fill left none.
    static ActivityData2& MainActivityRecord();

    std::optional<std::vector<std::int32_t>> ActivityShape(ActivityKind kind,
                                                           std::uint32_t id) const override;
    void SetActivityStep(ActivityKind kind, std::uint32_t id, std::int32_t activity,
                         std::int32_t step,
                         const ActivityDataProto_OneActivity_RewardInfo& values) override;
    void SetActivityShop(const ActivityShopProto& shop) override;
    // Item totals (their gains shown under the reward title), the supporter, duplicate count,
    // supporter artifacts and fashion.
    void ApplyRewards(Message::IRewardMsg& rewards, Message::IRewardMsg* gains) override;
    void SetItemCount(std::uint32_t id, std::int64_t total) override;
    void SetPointTaskProgress(std::uint32_t id, std::int32_t progress) override;
    void SetRewardGot(ClaimRecord record, std::int32_t index) override;
    void SetOnlineRewardCount(std::int32_t count) override;
    void SetLastOnlineRewardTime(platform::DateTime time) override;
    void SetTicketCount(std::int32_t count) override;
    void SetTicketGet(bool got) override;
    void SetRaidSuccess(std::int32_t count) override;
    void SetFreeSuccessCount(std::int32_t count) override;
    void SetBonusRewardGet(std::int32_t mask) override;
    void GrantSupporter(const SupporterProto& supporter) override;
    void GrantSuperfluousSupporter(const SuperfluousSupporterProto& spare) override;
};

}  // namespace Orvex::Data
