/*
 * Reads every row's start and end texts into a window once, so that a check only looks up the row
 * and then its window.
 */
#include "data/shop/DrawPoolTimeLimitTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

namespace {

constexpr std::uint32_t kFirstLimitedPool = 4;  // pools below it are open without a row

}  // namespace

void DrawPoolTimeLimitTable::Prepare() {
    // The keys are row addresses, so windows of earlier contents must go before the refill.
    _windows.clear();
    for (const auto& e : Contents()) {
        _windows[&e.value()] =
            ActivityTimeHelper::Read(e.value().poolstarttime(), e.value().poolendtime());
    }
}

const ActivityTimeHelper& DrawPoolTimeLimitTable::PoolTime(const OnePoolTimeLimit& row) const {
    return PreparedPart(_windows, row, "DrawPoolTimeLimit row");
}

bool DrawPoolTimeLimitTable::IsTimeMatch(std::uint32_t poolId, platform::DateTime now,
                                         platform::DateTime serverOpenTime) const {
    const OnePoolTimeLimit* row = GetPoolLimitConfig(poolId);
    // Without a row, pool 3 is open and pool 4 is closed.
    if (row == nullptr)
        return poolId < kFirstLimitedPool;
    return PoolTime(*row).IsTimeMatch(now, serverOpenTime);
}

}  // namespace Orvex::Config
