// What the client applies from the replies of the daily-task, hero-task and mission requests, against a
// small sink the player store implements. A refused reply logs or shows its Message and applies only
// what the request's rule keeps for failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/core/IItemCountSink.h"
#include "google/protobuf/repeated_ptr_field.h"

namespace Orvex::Data {
class HeroTaskProto;
class ItemProto;
class MissionProto;
class OneMissionDataProto;
class SuperfluousSupporterProto;
class SupporterProto;
}  // namespace Orvex::Data
namespace Orvex::Message {
class CommonMsg;
class DailyTaskMsg;
class HeroTaskMsg;
class MissionMsg;
class MissionRewardMsg;
class TaskRewardMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class ITaskStateSink : public IItemCountSink {
public:
    virtual ~ITaskStateSink() = default;

    virtual void AddItem(std::uint32_t id, std::int64_t count, const std::string& source) = 0;
    virtual void ShowRewards(const Items& rewards) = 0;
    virtual void ShowMessage(const std::string& text) = 0;  // a floating text for the player
    virtual void LogError(const std::string& text) = 0;

    // Daily tasks.
    virtual bool HasDailyTask(std::uint32_t id) const = 0;
    virtual void SetDailyTask(std::uint32_t id, std::int32_t value, bool rewarded) = 0;
    virtual void SetDailyTaskRewarded(std::uint32_t id) = 0;
    virtual bool InGuild() const = 0;
    // Adds to the guild record's activity points; answers the new total.
    virtual std::uint32_t AddGuildActivity(std::uint32_t points) = 0;
    virtual std::uint32_t DailyTaskRewardGet() const = 0;
    virtual void SetDailyTaskRewardGet(std::uint32_t claimed) = 0;

    // Hero tasks: a record of a line the player lacks adds the line and sets up its red point; a
    // held line takes the progress first, then the task id (whose watchers then see both).
    virtual void SetHeroTask(const HeroTaskProto& line) = 0;
    virtual void SetSuperfluousSupporter(std::uint32_t id, std::int32_t count) = 0;
    virtual void SetSupporter(const SupporterProto& supporter) = 0;
    virtual void PlayStory(std::uint32_t storyId) = 0;

    // Missions.
    virtual void SetMissionBoard(const MissionProto& board) = 0;  // replaces the whole board
    virtual void SetMission(const OneMissionDataProto& mission) = 0;
    virtual const OneMissionDataProto* GetMission(std::uint32_t id) const = 0;
    virtual bool OwnsSupporter(std::uint32_t id) const = 0;
    virtual void SetSupporterAway(std::uint32_t id, bool away) = 0;
    virtual void SetTotals(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                           std::int64_t diamondConsume) = 0;
    virtual void SetCoinAndDiamond(std::int64_t coin, std::int64_t diamond) = 0;
    virtual void SetMissionCounters(std::int32_t refresh, std::int32_t arrange) = 0;
    virtual void SetMissionArrangeCount(std::int32_t arrange) = 0;
    virtual void SetMissionTotals(std::int32_t missionCount, std::int32_t totalMissionCount,
                                  std::int64_t page) = 0;
};

class TaskReplies {
public:
    static void ApplyDailyRefresh(const Message::DailyTaskMsg& reply, ITaskStateSink& sink);
    // "DailyTask"/"Complete" of a task giving `active` points to the guild: an accepted claim marks
    // the player's record claimed (and, in a guild, adds the points: the guild's new total is
    // answered) and takes the new item totals, record or not. The rewards and a refusal are the
    // caller's to show.
    static std::optional<std::uint32_t> ApplyDailyComplete(std::uint32_t taskId,
                                                           std::uint32_t active,
                                                           const Message::TaskRewardMsg& reply,
                                                           ITaskStateSink& sink);
    // "DailyTask"/"GetActiveReward": the next activity reward's items (read by the caller from the
    // activity-reward row keyed claimed + 1) are granted and the claim counted.
    static void ApplyActiveReward(
        const Message::CommonMsg& reply,
        const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards, ITaskStateSink& sink);

    static void ApplyHeroTaskUpdate(const Message::HeroTaskMsg& reply, ITaskStateSink& sink);
    // "HeroTask"/"UnlockTask": the lines apply either way; on success the opened line's first story plays.
    static void ApplyHeroTaskUnlock(std::uint32_t firstStoryId, const Message::HeroTaskMsg& reply,
                                    ITaskStateSink& sink);

    static void ApplyMissionBoard(const Message::MissionMsg& reply,
                                  ITaskStateSink& sink);  // "Get", "Refresh"
    static void ApplyMissionArrange(std::uint32_t missionId,
                                    const std::vector<std::uint32_t>& supporters,
                                    const Message::MissionMsg& reply, ITaskStateSink& sink);
    static void ApplyMissionComplete(std::uint32_t missionId, const Message::MissionMsg& reply,
                                     ITaskStateSink& sink);
    static void ApplyMissionReward(const Message::MissionRewardMsg& reply, ITaskStateSink& sink);
};

}  // namespace Orvex::Data
