// The red points of daily tasks, achievements (growth lines), hero task lines and the dispatch board.
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/rx/CombineLatest.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

using redpoints::Key;
using redpoints::Registered;
using redpoints::Set;

// A hero step of this type is measured by how many of an item the player holds; other types are
// measured by the task's own progress.
constexpr std::uint32_t ItemCountStep = 1000;
constexpr std::uint32_t MissionBuilding = 3;
constexpr std::uint32_t CastleBuilding = 3;

using FlagList = std::vector<platform::rx::Observable<bool>>;

// Creates the group only when it is missing and keeps the subscriptions of an existing one.
// PrepareRedPointGroup clears them instead, so the two are not interchangeable.
void EnsureGroup(UserData& user, RedPointCondition condition) {
    auto& group = user._redPointObservers()[condition];
    if (!group)
        group = std::make_shared<platform::rx::CompositeDisposable>();
}

// The progress is passed in because the caller reacts to a freshly emitted value. With a count of
// 3, progress 2 fails and 3 passes, provided the reward is untaken. A system of 0 means that no
// unlock is required.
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

// Subscribes "any of" the flags into the group, writing the aggregate; an empty list writes nothing.
void AnyOf(UserData& user, FlagList flags, RedPointCondition aggregate,
           const UserData::GroupPtr& group) {
    UserData* u = &user;
    // The combined stream tells whether all flags are off, so its inverse is "any is on": false,
    // true, false yields none = false and lights the aggregate.
    group->Add(
        platform::rx::CombineLatestAllFalse(std::move(flags)).Subscribe([u, aggregate](bool none) {
            Set(*u, aggregate, !none);
        }));
}

const Config::GrowthTaskConfigTable& GrowthTable() {
    const auto table = Config::GrowthTaskConfigTable::Instance();
    if (!table)
        throw std::logic_error("the growth task (GrowthTaskConfig) table is not loaded");
    return *table;
}

// A growth line can be claimed when its measure reaches the target of its next step.
void CalculateAchievementReward(UserData& user, const GrowthData& data) {
    // A line without a flag is ignored, so RecalculateAchievement has to create the flags before
    // it subscribes anything that leads here.
    const auto flag = user._allAchievementConditions().find(data.ID());
    if (flag == user._allAchievementConditions().end() || !flag->second)
        return;
    const auto& table = GrowthTable();
    // The reward value selects the step: with a value of 2 the measure is compared with the target
    // for 2, and reaching that target exactly is enough.
    flag->second->SetValue(table.GetCurrentGrowth(data.ID(), user) >=
                           table.GetGrowthTaskTarget(data.ID(), data.Reward()->Value()));
}

// The hero-line flags the reward aggregate combines, one per line now held.
FlagList HeroRewardFlags(const UserData& user) {
    FlagList flags;
    for (const auto& task : *user.HeroTasks()) {
        if (const auto* flag =
                task ? redpoints::Flag(user, Key(HeroTaskRewardBase + task->Id())) : nullptr)
            flags.push_back(**flag);
    }
    return flags;
}

// Without the table no line is known, so both add handlers ignore the addition and leave their
// combinations as they were.
bool IsHeroGrowthLine(std::uint32_t id) {
    const auto table = Config::HeroGrowthConfigTable::Instance();
    return table && table->Contents().Find(id) != nullptr;
}

// The unlock points of the lines not yet dismissed (a recorded false): each set to `lit` or, when
// `lit` is empty, to whether the line still stands at its first step.
FlagList ShownHeroLines(UserData& user, std::optional<bool> lit, const char* logText) {
    const auto table = Config::HeroGrowthConfigTable::Instance();
    const auto& recorded = LocalData::Instance().RedPointState();
    FlagList shown;
    for (const auto& task : *user.HeroTasks()) {
        if (!task)
            continue;
        const std::int32_t key = HeroTaskUnlockBase + static_cast<std::int32_t>(task->Id());
        // Only a stored false hides a line. A line with no record, or with a stored true, is still
        // shown.
        if (const auto it = recorded.find(key); it != recorded.end() && !it->second)
            continue;
        bool value = lit.value_or(false);
        // The table is needed only to judge the step, so a call with a given value works without
        // it.
        if (!lit) {
            if (!table)
                throw std::logic_error("the hero growth (HeroGrowthConfig) table is not loaded");
            // A line the table lacks fails here with the table's error ("没有第<id>条支线").
            const auto& steps = table->GetOneHeroGrowthTask(task->Id()).tasks();
            // The line is at its start when its current step is the first one in the table. If the
            // first step is 101, a task at 101 is lit and one at 102 is not; a line without steps
            // is off.
            value = !steps.empty() && steps[0].storyid() == task->TaskId()->Value();
        }
        const auto* flag = redpoints::Flag(user, Key(key));
        if (!flag)
            continue;
        (*flag)->SetValue(value);
        // Each value is written before its flag enters the list, so the aggregate built from the
        // list starts from settled values.
        shown.push_back(**flag);
        Flint::FlintLog::Log(std::string(logText) + std::to_string(key));
    }
    return shown;
}

// Keeps one unlock point per hero line and an aggregate over those not dismissed. Watches that
// must last as long as the character go into CharacterDisposables; the combination goes into the
// aggregate's group, where it can be replaced.
void RecalculateHeroTasksUnlock(UserData& user) {
    const auto aggregate = Key(HeroTaskUnlockBase);
    EnsureGroup(user, aggregate);
    UserData* u = &user;
    // All lines of the table are watched, not just those held, so a line gained later is covered
    // already. The value present at subscription is skipped, so merely subscribing triggers no
    // update.
    if (const auto table = Config::HeroGrowthConfigTable::Instance()) {
        for (const auto& entry : table->Contents()) {
            const auto condition = Key(HeroTaskUnlockBase + entry.key());
            if (const auto* flag = redpoints::Flag(user, condition))
                user.CharacterDisposables()->Add((*flag)->SkipLatestValueOnSubscribe().Subscribe(
                    [u, condition](bool) { u->UpdateBClassRedpoint({condition}); }));
        }
    }
    // EnsureGroup above guarantees that this entry is not null, which AnyOf relies on when it adds
    // its subscription.
    AnyOf(user, ShownHeroLines(user, std::nullopt, "toSubscribe = "), aggregate,
          user._redPointObservers()[aggregate]);
    // This watch must not live in the aggregate's group. Its handler clears that group, so the
    // first added line would end the watch and later lines would go unnoticed.
    user.CharacterDisposables()->Add(
        user.HeroTasks()->ObserveAdd().Subscribe([u, aggregate](const auto& added) {
            if (!added.Value || !IsHeroGrowthLine(added.Value->Id()))
                return;
            const auto& group = u->PrepareRedPointGroup(aggregate);
            AnyOf(*u, ShownHeroLines(*u, true, "add = "), aggregate, group);
        }));
}

}  // namespace

// Judges two points: the task reward, which follows the progress of untaken tasks, and the
// activity chests, which are judged once per run from the points of taken tasks. When a reward is
// taken, this has to run again to move that task from one side to the other.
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
        // A taken task adds its points and leaves the claimable set. Two taken tasks worth 10 and
        // 20 give 30 points, while an untaken one worth 15 adds nothing.
        if (task->Reward()->Value()) {
            if (table)
                points += Config::DailyTaskConfigTable::GetActivePoint(
                    table->GetDailyTask(task->ID()), task->Value()->Value());
            continue;
        }
        // The subscription holds the task weakly, so it does not keep a removed task alive. A task
        // that is gone counts as not claimable.
        std::weak_ptr<TaskData> weak = task;
        open.push_back(task->Value()->Select([u, weak](std::int32_t v) {
            const auto held = weak.lock();
            return held && Claimable(*u, *held, v);
        }));
    }
    // Combining an empty list would write nothing and leave an old value standing, so the point is
    // turned off explicitly.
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
    // Without the chest table the point is off. The last argument only receives a result that is
    // not used here.
    Set(*this, C::DailyTask_ActiveReward,
        chests && chests->CanGetReward(DailyTaskRewardGet_->Value(), points, next));
}

// Gives each achievement line its own flag and combines them into one point. Each line is then
// judged again whenever its reward step or its particular measure changes.
void UserData::RecalculateAchievement() {
    const auto condition = RedPointCondition::Activity_Achievement_Reward;
    if (!Registered(*this, condition))
        return;
    if (GrowthTasks_->Count() > 0)
        GrowthTable();  // fails before anything is subscribed when the table is missing
    const auto& group = PrepareRedPointGroup(condition);
    _allAchievementConditions_.clear();
    FlagList flags;
    for (const auto& line : *GrowthTasks_) {
        if (!line)
            continue;
        auto& flag = _allAchievementConditions_[line->ID()];
        flag = MakeReactive<bool>(false);
        flags.push_back(*flag);
    }
    AnyOf(*this, std::move(flags), condition, group);
    UserData* u = this;
    for (const auto& line : *GrowthTasks_) {
        if (!line)
            continue;
        std::weak_ptr<GrowthData> weak = line;
        auto again = [u, weak](const auto&) {
            if (const auto held = weak.lock())
                CalculateAchievementReward(*u, *held);
        };
        // This applies to all lines and runs at once, which gives each flag its first value. The
        // cases below only add the measure that a particular line depends on.
        group->Add(line->Reward()->Subscribe(again));
        switch (line->ID()) {
            case 1:
                group->Add(CurrentLevel_->Subscribe(again));
                break;
            case 2:
                group->Add(Floor_->Subscribe(again));
                break;
            case 4:
                group->Add(Supporters_->ObserveCountChanged(true).Subscribe(again));
                break;
            case 5:
                group->Add(Artifacts_->ObserveCountChanged(true).Subscribe(again));
                break;
            case 7:
                redpoints::WatchBossProgress(*this, group, again);
                break;
            case 9:
                // The inner break leaves the loop once the building is found. If it is absent, its
                // level is not watched and the line reacts only to its reward step.
                for (const auto& building : *Buildings_) {
                    if (building && building->ID() == CastleBuilding) {
                        group->Add(building->Level()->Subscribe(again));
                        break;
                    }
                }
                break;
            case 13:
                group->Add(InviteCodeUseCount_->Subscribe(again));
                break;
            default:
                break;
        }
    }
}

// The unlock points come first, then the reward point of each held line, and last the aggregate
// over those reward points, which can then start from flags already judged.
void UserData::RecalculateHeroTasks() {
    RecalculateHeroTasksUnlock(*this);
    for (const auto& task : *HeroTasks_) {
        if (task)
            RecalculateHeroTaskRedPoint(task->Id());
    }
    const auto aggregate = Key(HeroTaskRewardBase);
    // The group already holds the step watches that RecalculateHeroTaskRedPoint has just added.
    // Clearing it here would end them, so it is only ensured.
    EnsureGroup(*this, aggregate);
    AnyOf(*this, HeroRewardFlags(*this), aggregate, _redPointObservers_[aggregate]);
    UserData* u = this;
    // Kept outside the aggregate's group because the handler clears that group. The combination
    // covers a fixed list of flags and must be rebuilt for a new line to count.
    CharacterDisposables_->Add(
        HeroTasks_->ObserveAdd().Subscribe([u, aggregate](const auto& added) {
            if (!added.Value || !IsHeroGrowthLine(added.Value->Id()))
                return;
            const auto& group = u->PrepareRedPointGroup(aggregate);
            // The clearing ended every line's step watch, which lives in this group: the lines
            // held before get theirs back, or their points would keep judging this moment's step.
            for (const auto& task : *u->HeroTasks()) {
                if (task && task != added.Value)
                    u->RecalculateHeroTaskRedPoint(task->Id());
            }
            AnyOf(*u, HeroRewardFlags(*u), aggregate, group);
        }));
}

// Uses two levels of watches. The step watch lives in the aggregate's group, and the measure watch
// of the current step lives in the line's own group. The step handler clears the latter on each
// change, so the step watch must not be placed there or it would end itself.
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
            // The group is cleared before the new step is looked up, so the old step's watch ends
            // even when the new one has no entry. Otherwise it would go on writing the flag for a
            // step already left.
            const auto& group = u->PrepareRedPointGroup(condition);
            const auto table = Config::HeroGrowthConfigTable::Instance();
            const auto* entry = table && held ? table->GetHeroGrowthTaskEntry(step) : nullptr;
            if (!entry) {
                Set(*u, condition, false);
                return;
            }
            // The target is copied into the handlers, which therefore hold no pointer into the
            // table. With a target of 20, a count of 19 is off and 20 is on.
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

// Judges the board at one moment and subscribes to nothing, so a mission that ends later is
// noticed only at the next run.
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
        // A mission counts for collecting when its time is over and its flag is not 0, or when the
        // flag is 2 even before that. One that is over with flag 0 counts for arranging, and one
        // still running with flag 1 counts for neither.
        collect = collect || (over && flag != 0) || flag == 2;
        arrange = arrange || (over && flag == 0);
    }
    Set(*this, RedPointCondition::Mission_Reward, collect);
    // The reward point is written both ways, but this one is only raised here: a run without such
    // a mission leaves it as it was.
    if (arrange && Registered(*this, RedPointCondition::Mission_Arrange)) {
        Set(*this, RedPointCondition::Mission_Arrange, true);
        UpdateBClassRedpoint({RedPointCondition::Mission_Arrange});
    }
}

}  // namespace Orvex::Data
