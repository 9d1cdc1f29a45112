// The red points of the activities: the daily gift, the treasure-box reward, the vow draw and the
// second family's ticket. The configured pages, consumption, point rewards and the treasure-box key
// wait for the activity tables and records of their own area.
#include <optional>

#include "framework/ClientTime.h"
#include "platform/rx/Timers.h"
#include "state/local/LocalData.h"
#include "state/records/ActivityData2.h"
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

}  // namespace

void UserData::RecalculateActivityTemplate() {}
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
void UserData::RecalculateActivityConsume() {}
void UserData::RecalculateActivityPoint() {}
void UserData::RecalculateTreasureBoxKey() {}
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
