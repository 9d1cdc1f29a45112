// The red-point registry of the signed-in player: its flags, their subscription groups and the
// recorded states kept in the local data file.
#include <set>

#include "data/gear/SupportArtifactTable.h"
#include "framework/FlintLog.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Data {

// Rebuilds the flags from nothing, each starting at false, so recorded values have to be restored
// after this call and not before it. The fixed conditions are registered ahead of the derived
// keys, which is why a fixed flag wins a clash.
void UserData::InitRedPointSubjects() {
    ClearSubjects();
    for (RedPointCondition c : AllRedPointConditions)
        RedPointSubjects_[c] = MakeReactive<bool>(false);
    // A derived key that meets a registered one is skipped with one error: the flag already there
    // keeps its meaning and the login set-up goes on.
    auto derived = [this](std::int64_t key, const char* source) {
        const auto condition = static_cast<RedPointCondition>(key);
        // The sum is kept in 64 bits, so a base plus a large id shows up as too big instead of
        // wrapping. The range test has to come first: it stops try_emplace from registering the
        // narrowed key.
        if (key > INT32_MAX ||
            !RedPointSubjects_.try_emplace(condition, MakeReactive<bool>(false)).second)
            Flint::FlintLog::LogError(std::string("red point ") + std::to_string(key) + " of " +
                                      source + " is taken; skipped");
    };
    if (const auto artifacts = Config::SupportArtifactTable::Instance()) {
        for (const auto& entry : artifacts->Contents())
            derived(SupporterArtifactNewBase + static_cast<std::int64_t>(entry.key()),
                    "SupportArtifact");
    }
    for (std::uint32_t id : UserDataServices::Current().HeroGrowthTaskIds()) {
        derived(HeroTaskRewardBase + static_cast<std::int64_t>(id), "HeroGrowthConfig");
        derived(HeroTaskUnlockBase + static_cast<std::int64_t>(id), "HeroGrowthConfig");
    }
    // Keys 1111 to 1118 get a fresh group each; assignment replaces a group left from an earlier
    // call.
    for (int n = 1; n <= 8; ++n)
        _redPointObservers_[static_cast<RedPointCondition>(1110 + n)] = std::make_shared<Group>();
    _redPointObservers_[RedPointCondition::Skill_Learn] = std::make_shared<Group>();
    _redPointObservers_[RedPointCondition::Skill_Upgrade] = std::make_shared<Group>();
}

// Copies the present flag values into the local record and saves once at the end, only if
// something differed. Each condition must already be registered, since at() throws on an unknown
// key.
void UserData::UpdateBClassRedpoint(std::initializer_list<RedPointCondition> conditions) {
    if (conditions.size() == 0)
        return;
    LocalData& local = LocalData::Instance();
    bool changed = false;
    for (RedPointCondition c : conditions) {
        const bool value = RedPointSubjects_.at(c)->Value();
        auto [it, added] = local.RedPointState().try_emplace(static_cast<std::int32_t>(c), value);
        // A new key already holds the value here, so only `added` reveals the change: a first
        // false is saved too.
        if (added || it->second != value) {
            it->second = value;
            changed = true;
        }
    }
    if (changed)
        local.Save();
}

// An existing group is emptied and reused, so other holders of the pointer still share it with the
// caller.
const UserData::GroupPtr& UserData::PrepareRedPointGroup(RedPointCondition condition) {
    auto& group = _redPointObservers_[condition];
    if (!group)
        group = std::make_shared<Group>();
    group->Clear();
    return group;
}

// A recorded key without a registered flag is passed over and stays in the record; a flag without
// a record keeps its value.
void UserData::RestoreRecordedRedPoints() {
    for (const auto& [key, value] : LocalData::Instance().RedPointState()) {
        auto it = RedPointSubjects_.find(static_cast<RedPointCondition>(key));
        if (it != RedPointSubjects_.end())
            it->second->SetValue(value);
    }
}

}  // namespace Orvex::Data
