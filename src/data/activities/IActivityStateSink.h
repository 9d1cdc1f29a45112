// What the activity replies and the progress push write into the player's state: the activity
// progress by position, shop records, point tasks, claimed tiers, online-reward state, the main
// activity's tickets and stages, and item totals. The player store implements it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/core/IItemCountSink.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {

class ActivityDataProto_OneActivity_RewardInfo;
class ActivityShopProto;
class SupporterProto;
class SuperfluousSupporterProto;

}  // namespace Orvex::Data

namespace Orvex::Message {
class IRewardMsg;
}

namespace Orvex::Data {

class IActivityStateSink : public IItemCountSink {
public:
    enum class ActivityKind { Event, Charge };
    // The claimed-tier records that a claim reply marks by claim index.
    enum class ClaimRecord { ActivityPoint, ActivityConsume, Beginning7Days };

    virtual ~IActivityStateSink() = default;

    // The shape fixed at login of the activity state with that id: the step count of each inner
    // activity, in order; none when the player has no such state.
    virtual std::optional<std::vector<std::int32_t>> ActivityShape(ActivityKind kind,
                                                                   std::uint32_t id) const = 0;
    // The five values of one step, copied into the state at that position.
    virtual void SetActivityStep(ActivityKind kind, std::uint32_t id, std::int32_t activity,
                                 std::int32_t step,
                                 const ActivityDataProto_OneActivity_RewardInfo& values) = 0;

    // The shop record after a purchase (replaces the player's record of that key).
    virtual void SetActivityShop(const ActivityShopProto& shop) = 0;
    // The rewards of a reply (item totals, supporter, spare supporter, supporter artifacts,
    // fashion), their gains shown and, when `gains` is given, merged into it.
    virtual void ApplyRewards(Message::IRewardMsg& rewards, Message::IRewardMsg* gains) = 0;
    // The task's progress; a task the player has no entry for is added.
    virtual void SetPointTaskProgress(std::uint32_t id, std::int32_t progress) = 0;
    virtual void SetRewardGot(ClaimRecord record, std::int32_t index) = 0;

    virtual void SetOnlineRewardCount(std::int32_t count) = 0;
    virtual void SetLastOnlineRewardTime(platform::DateTime time) = 0;

    // The main activity's record (the mirror of ActivityData2Proto); the ticket gain is shown as
    // item 300003 by the caller.
    virtual void SetTicketCount(std::int32_t count) = 0;
    virtual void SetTicketGet(bool got) = 0;
    virtual void SetRaidSuccess(std::int32_t count) = 0;
    virtual void SetFreeSuccessCount(std::int32_t count) = 0;
    virtual void SetBonusRewardGet(std::int32_t mask) = 0;
    // The supporter a bonus granted, or its spare copies when the player owns it.
    virtual void GrantSupporter(const SupporterProto& supporter) = 0;
    virtual void GrantSuperfluousSupporter(const SuperfluousSupporterProto& spare) = 0;
};

}  // namespace Orvex::Data
