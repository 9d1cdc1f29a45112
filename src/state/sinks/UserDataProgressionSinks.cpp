/*
 * Turns task, mission, building, guide and plot replies into changes of the player's store, and
 * into popups, log entries and screen notices. Records already held are mostly updated in place so
 * that their watchers hear the change, and unknown ones are added or, for daily tasks, ignored.
 * Missions and the plot are also offered to the rules as messages, built afresh in a buffer inside
 * the sink. For the plot that makes a cycle: read it, edit the message, then report the change,
 * which copies it back. Building writes come before the change notice, because that notice
 * recalculates from the store.
 */
#include "state/sinks/UserDataProgressionSinks.h"

#include <algorithm>

#include "data/core/ItemSource.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/SinkTargets.h"
#include "state/sinks/StoreAppliers.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/StateTargets.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {
namespace {

using StoreAppliers::Player;

constexpr std::int32_t kProgressRewardTitle = 10184;

void LogRefusal(const std::string& text) {
    Flint::FlintLog::LogError(text, Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
}

// Gives null when the player has no such task; callers test for that and leave the store
// untouched.
std::shared_ptr<TaskData> DailyTaskOf(std::uint32_t id) {
    return FindFirst(Player().DailyTasks(), [id](const TaskData& t) { return t.ID() == id; });
}

}  // namespace

// ---- Tasks and missions ----

void UserDataTaskSink::SetItemCounts(const Items& items) {
    // Here the counts are passed with true, as new totals, whereas AddItem below passes false
    // because its count is a gain.
    Rewards::UpdateItems(&items, true, Data::DefaultItemSource);
}
void UserDataTaskSink::AddItem(std::uint32_t id, std::int64_t count, const std::string& source) {
    Rewards::SetLocalItemData(id, count, false, source);
}
void UserDataTaskSink::ShowRewards(const Items& rewards) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
    for (const ItemProto& item : rewards)
        shown.emplace_back(item.id(), item.count());
    if (!shown.empty())
        StateTargets::Current().PopReward(shown, kProgressRewardTitle);
}
void UserDataTaskSink::ShowMessage(const std::string& text) {
    StateTargets::Current().PopFloatingBar(text);
}
void UserDataTaskSink::LogError(const std::string& text) {
    LogRefusal(text);
}

bool UserDataTaskSink::HasDailyTask(std::uint32_t id) const {
    return DailyTaskOf(id) != nullptr;
}
void UserDataTaskSink::SetDailyTask(std::uint32_t id, std::int32_t value, bool rewarded) {
    if (const auto task = DailyTaskOf(id)) {
        task->Value()->SetValue(value);
        task->Reward()->SetValue(rewarded);
    }
}
void UserDataTaskSink::SetDailyTaskRewarded(std::uint32_t id) {
    if (const auto task = DailyTaskOf(id)) {
        task->Reward()->SetValue(true);
        // Runs after the flag is set, so the recalculation counts this task as claimed. An unknown
        // id skips it.
        Player().RecalculateDailyTasks();
    }
}
bool UserDataTaskSink::InGuild() const {
    const auto& guild = Player().GuildData()->Value();
    // A guild record may exist while the player is in no guild; an id of 0 says so.
    return guild && guild->ID()->Value() != 0;
}
// Returns the new total: 120 with 30 points added stores and returns 150. Without a guild record
// the points are dropped and the result is 0.
std::uint32_t UserDataTaskSink::AddGuildActivity(std::uint32_t points) {
    const auto& guild = Player().GuildData()->Value();
    if (!guild)
        return 0;
    guild->Active()->SetValue(guild->Active()->Value() + points);
    return guild->Active()->Value();
}
std::uint32_t UserDataTaskSink::DailyTaskRewardGet() const {
    return Player().DailyTaskRewardGet()->Value();
}
void UserDataTaskSink::SetDailyTaskRewardGet(std::uint32_t claimed) {
    Player().DailyTaskRewardGet()->SetValue(claimed);
}

void UserDataTaskSink::SetHeroTask(const HeroTaskProto& line) {
    UserData& user = Player();
    // A known line is changed in place, which keeps its watchers and avoids a second record with
    // the same id.
    if (const auto held = user.GetHeroTask(line.id())) {
        held->Progress()->SetValue(line.progress());
        held->TaskId()->SetValue(line.taskid());
        return;
    }
    // Added before the red point is recalculated, so that the recalculation can find the line.
    user.HeroTasks()->Add(Proto2Local<HeroTaskData>(&line));
    user.RecalculateHeroTaskRedPoint(line.id());
}
void UserDataTaskSink::SetSuperfluousSupporter(std::uint32_t id, std::int32_t count) {
    StoreAppliers::SetLocalSuperfluousSupporterData(id, count);
}
void UserDataTaskSink::SetSupporter(const SupporterProto& supporter) {
    StoreAppliers::SetLocalSupporterData(supporter);
}
void UserDataTaskSink::PlayStory(std::uint32_t storyId) {
    SinkTargets::Current().PlayStory(storyId);
}

void UserDataTaskSink::SetMissionBoard(const MissionProto& board) {
    StoreAppliers::UpdateMissions(*Player().Missions(), board);
}
void UserDataTaskSink::SetMission(const OneMissionDataProto& mission) {
    // Puts a new record in place of the old one, so a MissionData pointer taken earlier no longer
    // follows the mission.
    Player().Missions()->Set(mission.missionid(), Proto2Local<MissionData>(&mission));
}
const OneMissionDataProto* UserDataTaskSink::GetMission(std::uint32_t id) const {
    const auto* held = Player().Missions()->Find(id);
    // A missing id and an empty entry both give null, so callers must check before reading.
    if (!held || !*held)
        return nullptr;
    const MissionData& mission = **held;
    // The returned pointer leads to this one buffer, so the next GetMission call overwrites it;
    // copy the first mission if two are needed. Clear is required because supporters are appended:
    // without it, a second read of a mission with two would list four.
    _mission.Clear();
    _mission.set_missionid(mission.MissionId());
    _mission.set_missionflag(mission.MissionFlag()->Value());
    for (std::uint32_t supporter : *mission.Supporters())
        _mission.add_supporters(supporter);
    _mission.set_missionreward(mission.MissionReward());
    return &_mission;
}
bool UserDataTaskSink::OwnsSupporter(std::uint32_t id) const {
    return Player().GetSupporter(id) != nullptr;
}
void UserDataTaskSink::SetSupporterAway(std::uint32_t id, bool away) {
    // A supporter the player does not own is skipped.
    if (const auto supporter = Player().GetSupporter(id))
        supporter->InMission()->SetValue(away);
}
void UserDataTaskSink::SetTotals(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                                 std::int64_t diamondConsume) {
    StoreAppliers::SetResources(gold, diamond, coin, diamondConsume);
}
void UserDataTaskSink::SetCoinAndDiamond(std::int64_t coin, std::int64_t diamond) {
    // SetResources takes diamond before coin, the reverse of this method's own parameters.
    StoreAppliers::SetResources(-1, diamond, coin, -1);
}
void UserDataTaskSink::SetMissionCounters(std::int32_t refresh, std::int32_t arrange) {
    Player().MissionRefreshDaily()->SetValue(refresh);
    Player().SetMissionArrangeCount(arrange);
}
void UserDataTaskSink::SetMissionArrangeCount(std::int32_t arrange) {
    Player().SetMissionArrangeCount(arrange);
}
void UserDataTaskSink::SetMissionTotals(std::int32_t missionCount, std::int32_t totalMissionCount,
                                        std::int64_t page) {
    Player().SetMissionCount(missionCount);
    Player().TotalMissionCount()->SetValue(totalMissionCount);
    // The page total is the fifth argument; the four before it are currencies this call has no
    // value for.
    StoreAppliers::SetResources(-1, -1, -1, -1, page);
}

// ---- Buildings, guides and the plot ----

void UserDataProgressionSink::SetGold(std::int64_t total) {
    StoreAppliers::SetResources(total, -1, -1, -1);
}
void UserDataProgressionSink::SetCoin(std::int64_t total) {
    StoreAppliers::SetResources(-1, -1, total, -1);
}
void UserDataProgressionSink::SetItemCounts(const Items& items) {
    Rewards::UpdateItems(&items, true, Data::DefaultItemSource);
}
std::int64_t UserDataProgressionSink::GetItemCount(std::uint32_t id) const {
    return Player().GetItemCount(id);
}
void UserDataProgressionSink::SetBuilding(const BuildingProto& building) {
    auto& buildings = *Player().Buildings();
    // Converted once and then used either as the source of the in-place copy or as the new record.
    // For a held level of 4, a reply with level 5 and no start time resets the start time, while
    // one still at level 4 leaves it running.
    auto made = Proto2Local<BuildingData>(&building);
    for (int i = 0; i < buildings.Count(); ++i) {
        if (buildings[i] && buildings[i]->ID() == building.id()) {
            // Copied in place, so the record's watchers hear the new level and expansions; a time
            // the reply leaves out stays as it was.
            BuildingData& held = *buildings[i];
            // The upgrade's state first: a watcher of the level reads the next level's row while
            // an upgrade runs, which a finished upgrade to the top level does not have.
            if (building.has_startupgradetime())
                held.SetStartUpgradeTime(made->StartUpgradeTime());
            else if (made->Level()->Value() > held.Level()->Value())
                held.SetStartUpgradeTime(platform::DateTime());
            // The comparison above needs the old level, so this write must not move before it.
            held.Level()->SetValue(made->Level()->Value());
            held.ExpandTimes()->SetValue(made->ExpandTimes()->Value());
            if (building.has_lastrewardtime())
                held.SetLastRewardTime(made->LastRewardTime());
            if (building.has_endupgradetime())
                held.SetEndUpgradeTime(made->EndUpgradeTime());
            return;
        }
    }
    // Reached only when no held building has this id, which keeps ids from being added twice.
    buildings.Add(std::move(made));
}
void UserDataProgressionSink::EndBuildingUpgrade(std::uint32_t id) {
    // A default DateTime stands for no running upgrade. The level is not touched, and an unknown
    // id changes nothing.
    const auto& buildings = *Player().Buildings();
    for (int i = 0; i < buildings.Count(); ++i) {
        if (buildings[i] && buildings[i]->ID() == id)
            buildings[i]->SetStartUpgradeTime(platform::DateTime());
    }
}
void UserDataProgressionSink::OnBuildingChanged(std::uint32_t id, bool upgradeStarted) {
    // The red point is brought up to date before the change is announced, so whoever reacts to the
    // notice reads the new state. The building itself must already be stored.
    Player().RecalculateBuildingUpgradeRedPoint(id);
    SinkTargets::Current().BuildingChanged(id, upgradeStarted);
}
void UserDataProgressionSink::PopReward(std::uint32_t itemId, std::int32_t count) {
    StateTargets::Current().PopReward({{itemId, count}}, kProgressRewardTitle);
}
PlotDataProto& UserDataProgressionSink::Plot() {
    const PlotData& plot = StoreAppliers::PlayerPlot();
    // Each call rebuilds the message from the store, so edits not yet passed on through
    // OnPlotChanged are lost, also for a reference obtained earlier.
    _plot.Clear();
    _plot.set_mainactive(plot.MainActive()->Value());
    _plot.set_branchactive(plot.BranchActive()->Value());
    for (std::uint32_t branch : *plot.BranchFinished())
        _plot.add_branchfinished(branch);
    _plot.set_isbranchsuccess(plot.IsBranchSuccess()->Value());
    return _plot;
}
void UserDataProgressionSink::OnPlotChanged() {
    // Needs an earlier Plot call: with an untouched message the active entries would be
    // overwritten by the message's defaults.
    PlotData& plot = StoreAppliers::PlayerPlot();
    plot.MainActive()->SetValue(_plot.mainactive());
    plot.BranchActive()->SetValue(_plot.branchactive());
    // Only the branches newly finished are added, so watchers of the list hear each once.
    auto& finished = *plot.BranchFinished();
    // Branches are only ever added here. If the store has 1 and 2 and the message 1, 2 and 3, just
    // 3 is added; dropping 1 from the message would not remove it from the store.
    for (std::uint32_t branch : _plot.branchfinished()) {
        if (finished.IndexOf(branch) < 0)
            finished.Add(branch);
    }
    // Written last, so a watcher of the flag already finds the finished branches in the list.
    plot.IsBranchSuccess()->SetValue(_plot.isbranchsuccess());
}
void UserDataProgressionSink::OnGuideReported(std::uint32_t id) {
    Player().FinishGuide(id);
}
void UserDataProgressionSink::LogError(const std::string& text) {
    LogRefusal(text);
}

}  // namespace Orvex::Data
