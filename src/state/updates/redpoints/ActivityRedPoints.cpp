// The red points of the activities: the configured activity pages, the daily gift, consumption and
// point rewards, the treasure-box key and reward, the vow draw and the second family's ticket.
#include <memory>
#include <optional>

#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/TreasureTable.h"
#include "framework/ClientTime.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/Timers.h"
#include "state/local/LocalData.h"
#include "state/records/ActivityData.h"
#include "state/records/ActivityData2.h"
#include "state/records/ActivityPointData.h"
#include "state/records/BigActivityData.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

constexpr int DailyGiftDayHour = 10;
constexpr int DailyGiftLastNightHour = 22;

// The last whole even hour at or before `now`.
platform::DateTime EvenHourOf(platform::DateTime now) {
    const int hour = now.Hour() - now.Hour() % 2;
    return now.Date().AddHours(hour);
}

// Whether the gift of the even hour `start` is still to take: refreshed before it began (from
// 10:00 on), or before 22:00 of the day before (the night hours).
bool GiftDue(platform::DateTime start, platform::DateTime lastRefresh) {
    if (start.Hour() >= DailyGiftDayHour)
        return lastRefresh < start;
    return lastRefresh < start.Date().AddHours(DailyGiftLastNightHour - 24);
}

constexpr std::uint32_t ActivityPointItem = 300002;
using Flags = std::vector<platform::rx::Observable<bool>>;

// The first reward index (in list order) not taken whose threshold `have` reached.
template <class Thresholds>
bool AnyRewardDue(const ActivityPointData& data, const Thresholds& thresholds, std::int64_t have) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const auto taken = data.IsRewardGet().find(static_cast<std::int32_t>(i));
        if (taken != data.IsRewardGet().end() && taken->second && taken->second->Value())
            continue;
        if (have >= static_cast<std::int64_t>(thresholds[i]))
            return true;
    }
    return false;
}

void CheckActivityConsume(UserData& user, const std::vector<std::int64_t>& consume) {
    redpoints::Set(user, RedPointCondition::Activity_Consume,
                   user.ActivityConsumeData() && AnyRewardDue(*user.ActivityConsumeData(), consume,
                                                              user.DiamondConsume()->Value()));
}

// Rewards the server marked claimable: each true while marked and not taken.
platform::rx::Observable<bool> ServerMarked(const ActivityData::ActivityList::value_type& inner) {
    Flags flags;
    for (const auto& reward : *inner->Rewards()) {
        if (!reward || reward->RewardGot()->Value())
            continue;
        // Weak: the watch lives in the reward's own values, which must not keep the reward.
        std::weak_ptr<ActivityData::OneActivity::RewardInfo> weak = reward;
        flags.push_back(platform::rx::Observable<bool>(*reward->CanRewardGet())
                            .Merge(*reward->RewardGot())
                            .Select([weak](bool) {
                                const auto r = weak.lock();
                                return r && r->CanRewardGet()->Value() && !r->RewardGot()->Value();
                            }));
    }
    return platform::rx::CombineLatestAllFalse(std::move(flags));
}

// Rewards neither taken nor marked, counted here against the configured Param (below 0: any).
platform::rx::Observable<bool> CountedHere(const ActivityData::ActivityList::value_type& inner,
                                           const Config::OneActivity::InnerActivity& cfg) {
    Flags flags;
    int k = -1;
    for (const auto& reward : *inner->Rewards()) {
        ++k;
        if (!reward || reward->RewardGot()->Value() || reward->CanRewardGet()->Value() ||
            k >= cfg.rewards_size())
            continue;
        const std::int64_t p = cfg.rewards(k).param();
        std::weak_ptr<ActivityData::OneActivity::RewardInfo> weak = reward;
        auto reached = [weak, p] {
            const auto r = weak.lock();
            return r && (p < 0 || r->Val()->Value() >= p);
        };
        flags.push_back(reward->Val()
                            ->Select([weak, reached](std::uint32_t) {
                                const auto r = weak.lock();
                                return r && !r->RewardGot()->Value() && reached();
                            })
                            .Merge(reward->RewardGot()->Select(
                                [reached](bool got) { return !got && reached(); })));
    }
    return platform::rx::CombineLatestAllFalse(std::move(flags));
}

}  // namespace

// Lit while any inner activity enabled now has a reward to take, by the server's mark or by the
// progress counted here; the later of the two answers stands.
void UserData::RecalculateActivityTemplate() {
    const auto condition = RedPointCondition::Activity_Template;
    if (!redpoints::Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto table = Config::ActivityTable::Instance();
    if (!table && ActivityDatas_->Count() > 0)
        throw std::logic_error("the activity (Activity) table is not loaded");
    const platform::DateTime now = Flint::ClientTime::Now();
    Flags inners;
    for (const auto& record : *ActivityDatas_) {
        const auto* row = record && table ? table->Contents().Find(record->ID()) : nullptr;
        if (!row)
            continue;
        const auto& repeated = row->value().repeatedactivities();
        for (int i = 0; i < repeated.size(); ++i) {
            if (!table->IsInnerActivityEnabled(record->ID(), i, now,
                                               Flint::ClientTime::ServerOpenTime))
                continue;
            auto flag = MakeReactive<bool>(false);
            inners.push_back(*flag);
            // A record without this inner activity has no rewards to watch: its flag stays false.
            if (static_cast<std::size_t>(i) >= record->Activities().size() ||
                !record->Activities()[static_cast<std::size_t>(i)])
                continue;
            const auto& inner = record->Activities()[static_cast<std::size_t>(i)];
            group->Add(ServerMarked(inner)
                           .Merge(CountedHere(inner, repeated[i]))
                           .Subscribe([flag](bool none) { flag->SetValue(!none); }));
        }
    }
    UserData* u = this;
    group->Add(
        platform::rx::CombineLatestAllFalse(std::move(inners)).Subscribe([u, condition](bool none) {
            redpoints::Set(*u, condition, !none);
        }));
}
void UserData::RecalculateActivityDailyGift() {
    const auto condition = RedPointCondition::Activity_DailyGift;
    const auto* flag = redpoints::Flag(*this, condition);
    if (!flag)
        return;
    const auto& group = PrepareRedPointGroup(condition);
    if (!LocalData::Instance().RedPointState().contains(static_cast<std::int32_t>(condition)))
        (*flag)->SetValue(true);
    UserData* u = this;
    group->Add((*flag)->Subscribe([u, condition](bool) { u->UpdateBClassRedpoint({condition}); }));
    // An even hour counts when it began since the previous tick, so a tick that misses hh:00:00
    // still sees it; the first tick sees only the hour it falls on exactly.
    auto previous = std::make_shared<std::optional<platform::DateTime>>();
    const Reactive<bool> held = *flag;
    group->Add(platform::rx::Timer(0.0, 1.0).Subscribe([u, held, previous](std::int64_t) {
        const platform::DateTime now = Flint::ClientTime::Now();
        const platform::DateTime start = EvenHourOf(now);
        const bool began = *previous ? **previous < start : now == start;
        *previous = now;
        if (held->Value() || !began || !u->DailyGiftData())
            return;
        held->SetValue(GiftDue(start, u->DailyGiftData()->LastRefreshTime()));
    }));
}
// Every call reads the first consumption row, whichever row is running.
void UserData::RecalculateActivityConsume() {
    const auto condition = RedPointCondition::Activity_Consume;
    if (!redpoints::Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    const auto table = Config::ActivityConsumeTable::Instance();
    if (!table || table->Contents().size() == 0)
        throw std::logic_error("the consumption (ActivityConsume) table has no row");
    // The thresholds are copied: a table reload must not leave the watchers reading a freed row.
    auto consume = std::make_shared<std::vector<std::int64_t>>();
    for (const auto& reward : table->Contents().begin()->value().rewards())
        consume->push_back(reward.consume());
    UserData* u = this;
    auto check = [u, consume](const auto&) { CheckActivityConsume(*u, *consume); };
    group->Add(DiamondConsume_->Subscribe(check));
    if (!ActivityConsumeData_)
        return;
    for (const auto& [index, taken] : ActivityConsumeData_->IsRewardGet()) {
        if (taken && !taken->Value())
            group->Add(taken->Subscribe(check));
    }
}

// Nothing keeps the point rewards' red point current; CheckActivityPoint computes it on request.
void UserData::RecalculateActivityPoint() {}

void UserData::CheckActivityPoint(const std::vector<std::int32_t>& points) {
    redpoints::Set(*this, RedPointCondition::Activity_Point,
                   ActivityPointData_ &&
                       AnyRewardDue(*ActivityPointData_, points, GetItemCount(ActivityPointItem)));
}

// Lit while a treasure activity runs and today's key is not taken; untouched while none runs.
void UserData::RecalculateTreasureBoxKey() {
    const auto condition = RedPointCondition::Activity_TreasureBoxKey;
    if (!redpoints::Registered(*this, condition) || !BigActivityData_)
        return;
    const auto table = Config::ActivityTreasureTable::Instance();
    if (!table)
        return;
    const platform::DateTime now = Flint::ClientTime::Now();
    bool running = false;
    for (const auto& row : table->Contents()) {
        const auto& window = table->Prepared(row.value());
        running = running || (now >= window.StartDateTime && now <= window.EndDateTime);
    }
    if (!running)
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(
        BigActivityData_->GetIsTodayGet("TreasureBox")
            ->Value()
            ->Subscribe([u, condition](bool taken) { redpoints::Set(*u, condition, !taken); }));
}
// Lit while both a treasure chest (300000) and a key (300001) are held.
void UserData::RecalculateTreasureBoxReward() {
    constexpr std::uint32_t Chest = 300000;
    constexpr std::uint32_t Key = 300001;
    const auto condition = RedPointCondition::Activity_TreasureBoxReward;
    if (!redpoints::Registered(*this, condition))
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(GetItemCountObservable(Chest)
                                             .Merge(GetItemCountObservable(Key))
                                             .Subscribe([u, condition](std::int64_t) {
                                                 redpoints::Set(*u, condition,
                                                                u->GetItemCount(Chest) > 0 &&
                                                                    u->GetItemCount(Key) > 0);
                                             }));
}

void UserData::RecalculateActivityVow() {
    constexpr std::uint32_t VowItem = 300004;
    const auto condition = RedPointCondition::Activity_Vow;
    if (!redpoints::Registered(*this, condition))
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(GetItemCountObservable(VowItem).Subscribe(
        [u, condition](std::int64_t n) { redpoints::Set(*u, condition, n > 0); }));
}

void UserData::RecalculateDailyActivityTicket() {
    const auto condition = RedPointCondition::Activity2Ticket;
    if (!redpoints::Registered(*this, condition) || !ActivityDatas2_)
        return;
    UserData* u = this;
    PrepareRedPointGroup(condition)->Add(ActivityDatas2_->IsTicketGet()->Subscribe(
        [u, condition](bool taken) { redpoints::Set(*u, condition, !taken); }));
}

}  // namespace Orvex::Data
