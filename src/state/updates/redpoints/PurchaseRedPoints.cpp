// The red points of purchases, login rewards and the black market: first charge, month card, the
// daily VIP reward, the daily sign-in, the seven-day login, the seven-day carnival, the growth
// foundation, the online reward and the black-market refresh.
#include <cmath>

#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/DateHelper.h"
#include "data/progression/PushConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/engine/Application.h"
#include "platform/rx/Timers.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "state/updates/redpoints/LimitGiftRedPoint.h"
#include "state/updates/redpoints/RedPointFlags.h"
#include "state/records/GiftAvailability.h"

namespace Orvex::Data {
namespace {

using redpoints::Flag;
using redpoints::Registered;
using redpoints::Set;

// Compared with a fractional day count, so the carnival runs through 6.99 days after registration
// and is over at exactly 7.0.
constexpr double CarnivalDays = 7;
// The claim value is split in two: the low four bits hold a number that is tested against 6, and
// what lies above them is compared with 16. A value of 19 is 16 + 3.
constexpr std::int32_t SevenDayClaimedMask = 0xF;
constexpr std::int32_t SevenDayTakenToday = 16;

// Only the presence of the key counts here, so a condition stored with the value false is still
// recorded. The hero lines in TaskRedPoints.cpp read the stored value as well.
bool Recorded(RedPointCondition condition) {
    return LocalData::Instance().RedPointState().contains(static_cast<std::int32_t>(condition));
}

bool CarnivalOver(const UserData& user) {
    return (Flint::ClientTime::Now() - user.RegisterTime()).TotalDays() >= CarnivalDays;
}

// A flag that records itself each time a menu turns it off.
void RecordWhenCleared(UserData& user, RedPointCondition condition,
                       const UserData::GroupPtr& group) {
    // The handler runs long after this function has returned, so it keeps a plain pointer to the
    // model. The model must therefore outlive the subscriptions in the group.
    UserData* u = &user;
    group->Add((*Flag(user, condition))->Subscribe([u, condition](bool on) {
        if (!on)
            u->UpdateBClassRedpoint({condition});
    }));
}

}  // namespace

// Runs two independent points: the hint, lit until it is cleared or the reward is taken, and the
// reward, derived from the taken flag and the recharge total. Each keeps its watches in its own
// group, so preparing one does not end the other's.
void UserData::RecalculateFirstCharge() {
    using C = RedPointCondition;
    if (!Registered(*this, C::Activity_FirstCharge_Hint) ||
        !Registered(*this, C::Activity_FirstCharge_Reward))
        return;
    const auto& hint = PrepareRedPointGroup(C::Activity_FirstCharge_Hint);
    // The hint is lit before RecordWhenCleared subscribes. The subscription delivers the current
    // value at once, so with the flag still off it would report a hint as cleared that was never
    // shown.
    if (!Recorded(C::Activity_FirstCharge_Hint))
        Set(*this, C::Activity_FirstCharge_Hint, true);
    // Unlike the hint, these two are passed to UpdateBClassRedpoint in the same step that lights
    // them, without waiting for a menu to turn them off.
    for (C once : {C::Activity_Xinshou, C::Activity_Haohua}) {
        if (Registered(*this, once) && !Recorded(once)) {
            Set(*this, once, true);
            UpdateBClassRedpoint({once});
        }
    }
    RecordWhenCleared(*this, C::Activity_FirstCharge_Hint, hint);
    const auto& reward = PrepareRedPointGroup(C::Activity_FirstCharge_Reward);
    UserData* u = this;
    // Both values are read afresh on each call, so the two subscriptions below reach the same
    // answer whichever of them fires. A total of 0 gives false, a total of 6 with the reward
    // untaken gives true, and taking the reward gives false again.
    auto claimable = [u] {
        return !u->FirstChargeRewardGet()->Value() && u->TotalRecharge()->Value() > 0;
    };
    reward->Add(FirstChargeRewardGet_->Subscribe([u, claimable](bool taken) {
        Set(*u, C::Activity_FirstCharge_Reward, claimable());
        // Taking the reward also retires the hint. The explicit update does not depend on the hint
        // flag having changed, so it also happens when the hint was already off.
        if (taken) {
            Set(*u, C::Activity_FirstCharge_Hint, false);
            u->UpdateBClassRedpoint({C::Activity_FirstCharge_Hint});
        }
    }));
    reward->Add(TotalRecharge_->Subscribe(
        [u, claimable](std::int32_t) { Set(*u, C::Activity_FirstCharge_Reward, claimable()); }));
}

void UserData::RecalculateMonthCard() {
    const auto condition = RedPointCondition::Activity_MonthCardHint;
    if (!Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    // Same order as for the first-charge hint: light first, then watch for the clearing. Once the
    // condition is recorded, a run no longer lights the point.
    if (!Recorded(condition))
        Set(*this, condition, true);
    RecordWhenCleared(*this, condition, group);
}

void UserData::RecalculateVipRedPoint() {
    const auto condition = RedPointCondition::Vip_Reward;
    if (!Registered(*this, condition))
        return;
    UserData* u = this;
    // The flag is the plain inverse of the taken value, so a daily reset of that value lights the
    // point again without another run.
    PrepareRedPointGroup(condition)->Add(
        VipRewardDaily_->Subscribe([u, condition](bool taken) { Set(*u, condition, !taken); }));
}

void UserData::RecalculateDailyLogin() {
    const auto condition = RedPointCondition::Activity_DailyLogin;
    if (!Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    // The bit after the table's entries is today's: it is set once today's reward is taken.
    const std::int32_t bit = StateTargets::Current().DailyLoginEntryCount() % 32;
    UserData* u = this;
    // The bit number is captured when this runs, so a change in the number of entries takes effect
    // only with the next run. With 30 entries the bit is 30: a mask of 0x3FFFFFFF leaves the point
    // lit, and 0x40000000 turns it off. The unsigned cast keeps the test well defined for bit 31.
    group->Add(DailySignRewardGet_->Subscribe([u, condition, bit](std::int32_t mask) {
        Set(*u, condition, (static_cast<std::uint32_t>(mask) & (1u << bit)) == 0);
    }));
}

void UserData::RecalculateSevenDays() {
    const auto condition = RedPointCondition::Activity_SevenDayLogin;
    // Low bits of 7 or more end the run before the group is prepared, and the flag is left as it
    // is.
    if ((SevenDaysRewardGet_->Value() & SevenDayClaimedMask) > 6 || !Registered(*this, condition))
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(
        SevenDaysRewardGet_->Subscribe([u, condition](std::int32_t v) {
            // A value of 18 is 16 + 2, so the upper part equals 16 and the point is off. A value
            // of 2 has an upper part of 0 and lights it.
            Set(*u, condition, (v & ~SevenDayClaimedMask) != SevenDayTakenToday);
        }));
}

// Builds one flag per carnival day and subscribes each day to the values its tasks depend on. The
// subscriptions only call ReCalculateOneSevenDayCarnival, which judges the day and then derives
// the shared point from all day flags.
void UserData::RecalculateSevenDaysCarnival() {
    const auto condition = RedPointCondition::Activity_SevenCarnival;
    if (CarnivalOver(*this)) {
        // The lookup uses find so that ending the carnival does not create an empty group entry.
        // Disposing the group stops the day watches before the point is turned off.
        if (const auto it = _redPointObservers_.find(condition);
            it != _redPointObservers_.end() && it->second)
            it->second->Dispose();
        Set(*this, condition, false);
        return;
    }
    if (!Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto days = static_cast<std::int32_t>(SevenDaysCarnivalRewardGetObservable_.size());
    AllSevenDaysCarnivalCondition_.clear();
    // All day flags must exist before the first subscription. Subscribing runs the handler at
    // once, and that handler also judges day 7, which would be skipped if its flag were not there
    // yet.
    for (std::int32_t d = 1; d <= days; ++d)
        AllSevenDaysCarnivalCondition_[d] = MakeReactive<bool>(false);
    UserData* u = this;
    for (std::int32_t d = 1; d <= days; ++d) {
        group->Add(
            SevenDaysCarnivalRewardGetObservable_[static_cast<std::size_t>(d - 1)]->Subscribe(
                [u, d](std::int32_t) {
                    u->ReCalculateOneSevenDayCarnival(d);
                    // A claim on another day makes day 7 be judged again too; the test keeps day
                    // 7's own change from judging it twice.
                    if (d != 7)
                        u->ReCalculateOneSevenDayCarnival(7);
                }));
        auto again = [u, d](const auto&) { u->ReCalculateOneSevenDayCarnival(d); };
        // These are the measures watched besides the claim value. Days without a case are judged
        // again only when a claim value changes.
        switch (d) {
            case 1:
                group->Add(Floor_->Subscribe(again));
                break;
            case 2:
                group->Add(CurrentLevel_->Subscribe(again));
                break;
            case 5:
                group->Add(Supporters_->ObserveCountChanged().Subscribe(again));
                for (const auto& supporter : *Supporters_) {
                    if (supporter)
                        group->Add(supporter->Level()->Subscribe(again));
                }
                break;
            case 6:
                redpoints::WatchBossProgress(*this, group, again);
                break;
            default:
                break;
        }
    }
}

void UserData::ReCalculateOneSevenDayCarnival(int key) {
    if (CarnivalOver(*this))
        return;
    // The key must have a flag and must also fit the claim list, which is indexed from 0 while
    // days count from 1. Day 7 therefore reads index 6.
    const auto day = AllSevenDaysCarnivalCondition_.find(key);
    if (day == AllSevenDaysCarnivalCondition_.end() || !day->second || key < 1 ||
        static_cast<std::size_t>(key) > SevenDaysCarnivalRewardGet_.size())
        return;
    StateTargets& targets = StateTargets::Current();
    const auto mask =
        static_cast<std::uint32_t>(SevenDaysCarnivalRewardGet_[static_cast<std::size_t>(key - 1)]);
    const std::int32_t entries = targets.CarnivalEntryCount(key);
    // The day starts as off, so a day whose entries are all claimed or incomplete ends up off
    // without a separate branch.
    day->second->SetValue(false);
    // The limit of 32 matches the width of the mask, since shifting by 32 or more is undefined.
    // With a mask of 5 and four entries, entries 0 and 2 are skipped while 1 and 3 are tested.
    for (std::int32_t i = 0; i < entries && i < 32; ++i) {
        // Entry i is claimed when its own bit is set; a later claimed entry says nothing of it.
        const bool claimed = (mask & (1u << i)) != 0;
        if (!claimed && targets.IsCarnivalTaskComplete(key, i)) {
            day->second->SetValue(true);
            Set(*this, RedPointCondition::Activity_SevenCarnival, true);
            break;
        }
    }
    // The shared point goes off only when no day is lit. Day 2 running out of rewards must not
    // hide one still waiting on day 5.
    for (const auto& [d, flag] : AllSevenDaysCarnivalCondition_) {
        if (flag && flag->Value())
            return;
    }
    Set(*this, RedPointCondition::Activity_SevenCarnival, false);
}

// Lit once the next online reward of the character's day has waited its minutes since the last one;
// a reminder is scheduled for that moment on every run.
void UserData::RecalculateOnlineRewardRedPoint() {
    const auto condition = RedPointCondition::Online_Reward;
    if (!Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto table = Config::OnlineRewardTable::Instance();
    if (!table) {
        // Called on every change of the reward count: logged, the point left as it is.
        Flint::FlintLog::LogWarning("the online reward (OnlineReward) table is not loaded");
        return;
    }
    // One reading serves the day number, the elapsed time and the reminder, so the three cannot
    // disagree. For a character created at 14:00, 04:00 the next morning is 0.96 days after the
    // first 05:00 and gives day 1, while 06:00 is 1.04 days and gives day 2.
    const platform::DateTime now = Flint::ClientTime::Now();
    // Days count from 05:00 of the creation date: before 05:00 of the next day it is still day 1.
    const auto day = static_cast<std::int32_t>(
                         std::trunc((now - DateHelper::Get5AM(RegisterTime_)).TotalDays())) +
                     1;
    const auto* entry = table->HaveNextReward(day, OnlineRewardCount_->Value());
    if (!entry) {
        Set(*this, condition, false);
        return;
    }
    const std::int32_t wait = entry->time();
    const double elapsed = (now - LastOnlineRewardTime_).TotalMinutes();
    Set(*this, condition, elapsed >= wait);
    UserData* u = this;
    // Passing time changes no watched value, so a tick has to notice the moment. It only ever
    // lights the point. The waiting time is fixed for this run, while the time of the last reward
    // is read afresh on each tick.
    group->Add(platform::rx::Interval(1.0).Subscribe([u, condition, wait](std::int64_t) {
        const auto* flag = Flag(*u, condition);
        if (!flag || (*flag)->Value())
            return;
        if ((Flint::ClientTime::Now() - u->LastOnlineRewardTime()).TotalMinutes() >= wait)
            (*flag)->SetValue(true);
    }));
    // After the watch, so a push table without kind 4 (its error) leaves the tick running.
    std::string text;
    if (const auto push = Config::PushConfigTable::Instance()) {
        const auto& kind = push->GetPushConfig(Config::PushKind::GiftReward);
        if (kind.description_size() > 0)
            text = Flint::FlintExtensions::ToLocalization(kind.description(0));
    }
    // A reward never taken counts from the minimal date: its reminder time, long past, can fall
    // before the first representable date, which is then taken instead.
    platform::DateTime at = platform::DateTime::MinValue();
    try {
        // This equals the last reward's time plus the wait. With a wait of 10 minutes and 7
        // elapsed, the reminder falls 3 minutes from now.
        at = now.AddMinutes(wait - elapsed);
    } catch (const platform::ArgumentOutOfRangeException&) {
    }
    StateTargets::Current().AddLocalNotification(platform::Application::ProductName(), text, at,
                                                 false);
}

// Lit when the foundation is bought and a step after the first is reached and not taken.
void UserData::CalculateGrowthFoundationReward() {
    // A single computation without subscriptions: after a change of level, rank or taken steps it
    // has to be called again. Bit 0 must be set before any step is looked at, so the table is
    // needed only then.
    const auto condition = RedPointCondition::Activity_GrowthFoundation_Reward;
    const auto taken = static_cast<std::uint32_t>(GrowthFoundationRewardGet_->Value());
    if ((taken & 1u) == 0) {
        Set(*this, condition, false);
        return;
    }
    const auto table = Config::GrowthRewardTable::Instance();
    if (!table)
        throw std::logic_error("the growth foundation (GrowthReward) table is not loaded");
    const std::uint32_t level = Level_->Value();
    const std::uint32_t rank = CurrentLevel_->Value();
    bool first = true;
    for (const auto& e : table->Contents()) {
        // The exchange comes first in the condition, so the first table entry is skipped by
        // position, whatever its key, and the marker is cleared for the rest.
        if (std::exchange(first, false) || (taken & (1u << (e.key() % 32))) != 0)
            continue;
        const auto& step = e.value();
        // Level decides first and rank only breaks a tie. At level 12 and rank 3, a step of level
        // 11 and rank 9 is reached, as is 12 and 3, but 12 and 4 is not.
        if (step.level() < level || (step.level() == level && rank >= step.rank())) {
            Set(*this, condition, true);
            return;
        }
    }
    Set(*this, condition, false);
}

void UserData::RecalculateBlackMarketRedPoint() {
    const auto condition = RedPointCondition::BlackMarket_Refresh;
    if (!Registered(*this, condition) ||
        !Config::SystemUnlockConfigTable::IsSystemUnlocked(SystemUnlock_->Value(),
                                                           Config::SystemUnlockType::BlackMarket))
        return;
    // An absent expiry time counts as expired. An expiry equal to the current time does not yet,
    // so the point waits until the time has truly passed.
    if (BlackExpireTime_ && *BlackExpireTime_ >= Flint::ClientTime::Now())
        return;
    Set(*this, condition, true);
    UpdateBClassRedpoint({condition});
}

void RaiseLimitGiftRedPoint(UserData& user, std::uint32_t key) {
    const auto condition = RedPointCondition::Limit_Gift;
    const auto* flag = redpoints::Flag(user, condition);
    const auto gift = user.GetLimitGift(key);
    // The null test on the flag must come before it is read. A point already lit ends the call, so
    // a second gift arriving meanwhile causes no further update.
    if (flag == nullptr || (*flag)->Value() || gift == nullptr ||
        !GiftAvailability::Available(*gift))
        return;
    (*flag)->SetValue(true);
    user.UpdateBClassRedpoint({condition});
}

}  // namespace Orvex::Data
