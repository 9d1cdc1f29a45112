// The small steps every red-point computation shares: whether a condition is registered, writing its
// flag, and numbered conditions of a family.
#pragma once

#include <cstdint>

#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Data::redpoints {

inline RedPointCondition Numbered(RedPointCondition first, int offset) {
    return static_cast<RedPointCondition>(static_cast<std::int32_t>(first) + offset);
}

inline RedPointCondition Key(std::int64_t value) {
    return static_cast<RedPointCondition>(static_cast<std::int32_t>(value));
}

inline bool Registered(const UserData& user, RedPointCondition condition) {
    return user.RedPointSubjects().contains(condition);
}

// The flag of a registered condition, else null.
inline const Reactive<bool>* Flag(const UserData& user, RedPointCondition condition) {
    const auto it = user.RedPointSubjects().find(condition);
    return it == user.RedPointSubjects().end() || !it->second ? nullptr : &it->second;
}

// Writes the flag when the condition is registered.
inline void Set(const UserData& user, RedPointCondition condition, bool value) {
    if (const auto* flag = Flag(user, condition))
        (*flag)->SetValue(value);
}

// Subscribes `again` to every boss-fight progress value present now.
template <class F>
void WatchBossProgress(const UserData& user, const UserData::GroupPtr& group, const F& again) {
    if (!user.BossFightData())
        return;
    for (const auto& [stage, progress] : *user.BossFightData()->Contents()) {
        if (progress)
            group->Add(progress->Subscribe(again));
    }
}

// Drops the guide-finished handlers the automatic artifact unlocking left for this model (a new
// run of it and the clearing of the registry call it).
void ForgetArtifactUnlockWatchers(const UserData& user);

}  // namespace Orvex::Data::redpoints
