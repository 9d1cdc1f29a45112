// The daily gift: per day of the server's life one offer with a reward pool per slot and a window;
// a day without a row of its own gets the last row in stored order.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/DailyGift.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class DailyGiftTable final : public ConfigSingleton<DailyGiftTable, DailyGift> {
public:
    ORVEX_CONFIG_TABLE(DailyGiftTable)

    // Per row its day, window and pool weight totals, then the default row. An empty table fails
    // (no last row); a pool whose weights pass int32 fails with an OverflowException.
    void Prepare() override;

    const DailyGiftEntry& GetDailyGiftEntryByDay(std::int32_t day) const;
    std::int32_t Day(const DailyGiftEntry& row) const;
    const ActivityTimeHelper& ValidTime(const DailyGiftEntry& row) const;
    std::int32_t TotalProb(const DailyGiftPool& pool) const;

    // start <= now < end of the row's window.
    bool IsValid(const DailyGiftEntry& row, platform::DateTime now,
                 platform::DateTime serverOpenTime) const;
    // The index in pool `index`'s rewards of a reward drawn by weight from [0, TotalProb); 0 when the
    // walk picks nothing. "index不能为<index>" (ArgumentOutOfRangeException) for no such pool.
    std::int32_t RandomGift(const DailyGiftEntry& row, std::int32_t index,
                            Data::RandomSource& random = Data::RandomSource::Flint()) const;

private:
    struct RowCache {
        std::int32_t Day = 0;
        ActivityTimeHelper Window;
    };
    std::unordered_map<const DailyGiftEntry*, RowCache> _rows;
    std::unordered_map<const DailyGiftPool*, std::int32_t> _totals;
    const DailyGiftEntry* _defaultEntry = nullptr;
};

}  // namespace Orvex::Config
