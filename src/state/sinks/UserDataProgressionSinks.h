// The task, mission, building, guide and plot replies' views of the signed-in player, written into
// UserData::Instance(). The mission and plot records the rules read as messages are built from the
// store's records on each read; the plot is written back when the rule reports it changed.
#pragma once

#include "DataStructs/UserData.pb.h"
#include "data/progression/ProgressionReplies.h"
#include "data/progression/TaskReplies.h"
#include "state/sinks/ItemTotalsOf.h"

namespace Orvex::Data {

class UserDataTaskSink final : public ItemTotalsOf<ITaskStateSink> {
public:
    // The list as one, its gains shown together.
    void SetItemCounts(const Items& items) override;
    void AddItem(std::uint32_t id, std::int64_t count, const std::string& source) override;
    void ShowRewards(const Items& rewards) override;
    void ShowMessage(const std::string& text) override;
    void LogError(const std::string& text) override;

    bool HasDailyTask(std::uint32_t id) const override;
    void SetDailyTask(std::uint32_t id, std::int32_t value, bool rewarded) override;
    void SetDailyTaskRewarded(std::uint32_t id) override;
    bool InGuild() const override;
    std::uint32_t AddGuildActivity(std::uint32_t points) override;
    std::uint32_t DailyTaskRewardGet() const override;
    void SetDailyTaskRewardGet(std::uint32_t claimed) override;

    void SetHeroTask(const HeroTaskProto& line) override;
    void SetSuperfluousSupporter(std::uint32_t id, std::int32_t count) override;
    void SetSupporter(const SupporterProto& supporter) override;
    void PlayStory(std::uint32_t storyId) override;

    void SetMissionBoard(const MissionProto& board) override;
    void SetMission(const OneMissionDataProto& mission) override;
    const OneMissionDataProto* GetMission(std::uint32_t id) const override;
    bool OwnsSupporter(std::uint32_t id) const override;
    void SetSupporterAway(std::uint32_t id, bool away) override;
    void SetTotals(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                   std::int64_t diamondConsume) override;
    void SetCoinAndDiamond(std::int64_t coin, std::int64_t diamond) override;
    void SetMissionCounters(std::int32_t refresh, std::int32_t arrange) override;
    void SetMissionArrangeCount(std::int32_t arrange) override;
    void SetMissionTotals(std::int32_t missionCount, std::int32_t totalMissionCount,
                          std::int64_t page) override;

private:
    mutable OneMissionDataProto _mission;  // the last mission read
};

class UserDataProgressionSink final : public ItemTotalsOf<IProgressionStateSink> {
public:
    void SetGold(std::int64_t total) override;
    void SetCoin(std::int64_t total) override;
    // The list as one, its gains shown together.
    void SetItemCounts(const Items& items) override;
    std::int64_t GetItemCount(std::uint32_t id) const override;
    void SetBuilding(const BuildingProto& building) override;
    void EndBuildingUpgrade(std::uint32_t id) override;
    void OnBuildingChanged(std::uint32_t id, bool upgradeStarted) override;
    void PopReward(std::uint32_t itemId, std::int32_t count) override;
    PlotDataProto& Plot() override;
    void OnPlotChanged() override;
    void OnGuideReported(std::uint32_t id) override;
    void LogError(const std::string& text) override;

private:
    PlotDataProto _plot;  // the store's plot record as the rules edit it
};

}  // namespace Orvex::Data
