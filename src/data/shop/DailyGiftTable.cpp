/*
 * Picks the gift offer for a day and draws rewards from its pools by weight. Prepare sums the
 * weights and reads the windows up front, keyed by the address of the row or pool, so the lookups
 * take references into this table's own contents and not copies.
 */
#include "data/shop/DailyGiftTable.h"

#include <stdexcept>
#include <string>

#include "data/modes/PreparedPart.h"
#include "data/shop/Weights.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {

void DailyGiftTable::Prepare() {
    _rows.clear();
    _totals.clear();
    _defaultEntry = nullptr;
    for (const auto& e : Contents()) {
        RowCache& cache = _rows[&e.value()];
        cache.Day = e.key();
        for (const DailyGiftPool& pool : e.value().pool()) {
            std::int32_t total = 0;
            // The checked sum becomes the upper bound of RandomGift's draw, so it has to cover the
            // same rewards that the walk there goes through.
            for (const auto& reward : pool.reward())
                total = Weights::CheckedAdd(total, reward.prob());
            _totals[&pool] = total;
        }
        cache.Window = ActivityTimeHelper::Read(e.value().starttime(), e.value().endtime());
        // Overwritten on each pass, so the last row stored is what remains.
        _defaultEntry = &e.value();
    }
    // GetDailyGiftEntryByDay dereferences the default entry without a check, which is why an empty
    // table has to stop here.
    if (_defaultEntry == nullptr)
        throw std::invalid_argument("Sequence contains no elements");
}

const DailyGiftEntry& DailyGiftTable::GetDailyGiftEntryByDay(std::int32_t day) const {
    const auto* entry = Contents().Find(day);
    return entry ? entry->value() : *_defaultEntry;
}

std::int32_t DailyGiftTable::Day(const DailyGiftEntry& row) const {
    return PreparedPart(_rows, row, "DailyGift row").Day;
}

const ActivityTimeHelper& DailyGiftTable::ValidTime(const DailyGiftEntry& row) const {
    return PreparedPart(_rows, row, "DailyGift row").Window;
}

std::int32_t DailyGiftTable::TotalProb(const DailyGiftPool& pool) const {
    return PreparedPart(_totals, pool, "DailyGift pool");
}

bool DailyGiftTable::IsValid(const DailyGiftEntry& row, platform::DateTime now,
                             platform::DateTime serverOpenTime) const {
    return ValidTime(row).IsTimeMatch(now, serverOpenTime);
}

std::int32_t DailyGiftTable::RandomGift(const DailyGiftEntry& row, std::int32_t index,
                                        Data::RandomSource& random) const {
    if (index < 0 || index >= row.pool_size())
        throw platform::ArgumentOutOfRangeException("index不能为" + std::to_string(index));
    const DailyGiftPool& pool = row.pool(index);
    // With weights 20, 30 and 50 the total is 100; a draw of 45 is not below 20, leaves 25, and 25
    // is below 30, so index 1 is returned.
    std::int64_t r = random.Next(TotalProb(pool));
    for (int i = 0; i < pool.reward_size(); ++i) {
        if (r < pool.reward(i).prob())
            return i;
        r -= pool.reward(i).prob();
    }
    return 0;
}

}  // namespace Orvex::Config
