#include "data/activities/OnlineGiftDay.h"

#include "data/core/DateHelper.h"

namespace Orvex::Config::OnlineGiftDay {
namespace {

bool& CanGet() {
    static bool canGet = false;
    return canGet;
}

}  // namespace

std::int32_t GetOnlineRewardDay(platform::DateTime registerTime, platform::DateTime now) {
    // Days() truncates towards zero, so the hours before the first 05:00 still count as day 1.
    return (now - Data::DateHelper::Get5AM(registerTime)).Days() + 1;
}

bool CanGetReward() {
    return CanGet();
}

void SetCanGetReward(bool canGet) {
    CanGet() = canGet;
}

}  // namespace Orvex::Config::OnlineGiftDay
