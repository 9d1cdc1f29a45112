// The red points of daily tasks, hero task lines and the dispatch board. Achievements and the hero
// lines' unlock points wait for the growth-task rules of their area.
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "platform/rx/CombineLatest.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

using redpoints::Key;
using redpoints::Registered;
using redpoints::Set;

constexpr std::uint32_t ItemCountStep = 1000;
constexpr std::uint32_t MissionBuilding = 3;

void EnsureGroup(UserData& user, RedPointCondition condition) {
    auto& group = user._redPointObservers()[condition];
    if (!group)
        group = std::make_shared<platform::rx::CompositeDisposable>();
}

bool Claimable(const UserData& user, const TaskData& task, std::int32_t progress) {
    const auto table = Config::DailyTaskConfigTable::Instance();
    if (!table)
        throw std::logic_error("the daily task (DailyTaskConfig) table is not loaded");
    const auto& cfg = table->GetDailyTask(task.ID());
    if (progress < cfg.count() || task.Reward()->Value())
        return false;
    return cfg.system() == 0 || Config::SystemUnlockConfigTable::IsSystemUnlocked(
                                    user.SystemUnlock()->Value(),
                                    Config::SystemUnlockConfigTable::IdToUnlockType(cfg.system()));
}

}  // namespace

void UserData::RecalculateDailyTasks() {
    using C = RedPointCondition;
    if (!Registered(*this, C::DailyTask_Reward) || !Registered(*this, C::DailyTask_ActiveReward))
        return;
    if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(SystemUnlock_->Value(),
                                                           Config::SystemUnlockType::DailyTask)) {
        Set(*this, C::DailyTask_Reward, false);
        Set(*this, C::DailyTask_ActiveReward, false);
        return;
    }
    const auto& group = PrepareRedPointGroup(C::DailyTask_Reward);
    std::vector<platform::rx::Observable<bool>> open;
    std::uint32_t points = 0;
    const auto table = Config::DailyTaskConfigTable::Instance();
    UserData* u = this;
    for (const auto& task : *DailyTasks_) {
        if (!task)
            continue;
        if (task->Reward()->Value()) {
            if (table)
                points += Config::DailyTaskConfigTable::GetActivePoint(
                    table->GetDailyTask(task->ID()), task->Value()->Value());
            continue;
        }
        std::weak_ptr<TaskData> weak = task;
        open.push_back(task->Value()->Select([u, weak](std::int32_t v) {
            const auto held = weak.lock();
            return held && Claimable(*u, *held, v);
        }));
    }
    if (open.empty()) {
        Set(*this, C::DailyTask_Reward, false);
    } else {
        group->Add(
            platform::rx::CombineLatestAllFalse(std::move(open)).Subscribe([u](bool allFalse) {
                Set(*u, C::DailyTask_Reward, !allFalse);
            }));
    }
    const auto chests = Config::ActiveRewardTable::Instance();
    const Config::OneActiveRewardConfig* next = nullptr;
    Set(*this, C::DailyTask_ActiveReward,
        chests && chests->CanGetReward(DailyTaskRewardGet_->Value(), points, next));
}

void UserData::RecalculateAchievement() {}

void UserData::RecalculateHeroTasks() {
    for (const auto& task : *HeroTasks_) {
        if (task)
            RecalculateHeroTaskRedPoint(task->Id());
    }
}

void UserData::RecalculateHeroTaskRedPoint(u32 id) {
    const RedPointCondition condition = Key(HeroTaskRewardBase + static_cast<std::int64_t>(id));
    if (!Registered(*this, condition))
        return;
    const auto task = GetHeroTask(id);
    if (!task || task->TaskId()->Value() == 0) {
        Set(*this, condition, false);
        return;
    }
    EnsureGroup(*this, Key(HeroTaskRewardBase));
    EnsureGroup(*this, condition);
    UserData* u = this;
    std::weak_ptr<HeroTaskData> weak = task;
    _redPointObservers_[Key(HeroTaskRewardBase)]->Add(
        task->TaskId()->Subscribe([u, weak, condition](std::uint32_t step) {
            const auto held = weak.lock();
            const auto& group = u->PrepareRedPointGroup(condition);
            const auto table = Config::HeroGrowthConfigTable::Instance();
            const auto* entry = table && held ? table->GetHeroGrowthTaskEntry(step) : nullptr;
            if (!entry) {
                Set(*u, condition, false);
                return;
            }
            const std::int64_t needed = entry->count();
            if (entry->type() == ItemCountStep) {
                group->Add(u->GetItemCountObservable(entry->item())
                               .Subscribe([u, condition, needed](std::int64_t count) {
                                   Set(*u, condition, count >= needed);
                               }));
            } else {
                group->Add(
                    held->Progress()->Subscribe([u, condition, needed](std::int32_t progress) {
                        Set(*u, condition, progress >= needed);
                    }));
            }
        }));
}

void UserData::RecalculateMissionRewardRedPoint() {
    if (!Registered(*this, RedPointCondition::Mission_Reward) ||
        GetBuildingLevelByID(MissionBuilding) == 0)
        return;
    const auto now = Flint::ClientTime::Now();
    bool collect = false;
    bool arrange = false;
    for (const auto& [id, mission] : *Missions_) {
        if (!mission)
            continue;
        const std::int32_t flag = mission->MissionFlag()->Value();
        const bool over = mission->CompleteTime() < now;
        collect = collect || (over && flag != 0) || flag == 2;
        arrange = arrange || (over && flag == 0);
    }
    Set(*this, RedPointCondition::Mission_Reward, collect);
    if (arrange && Registered(*this, RedPointCondition::Mission_Arrange)) {
        Set(*this, RedPointCondition::Mission_Arrange, true);
        UpdateBClassRedpoint({RedPointCondition::Mission_Arrange});
    }
}

}  // namespace Orvex::Data
