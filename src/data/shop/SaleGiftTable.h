// The on-sale gifts: per gift its packs, each on sale in a window of its own (both ends included)
// or, in a looping gift, for its Duration hours in a cycle that starts at the first pack's start and
// repeats without end.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/SaleGift.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

class SaleGiftTable final : public ConfigSingleton<SaleGiftTable, SaleGift> {
public:
    ORVEX_CONFIG_TABLE(SaleGiftTable)

    // What Prepare read of a pack's window texts.
    struct EntryTimes {
        bool IsRealTime = false;
        platform::DateTime StartDate;
        platform::DateTime EndDate;
        bool IsLoop = false;
        platform::TimeSpan StartTimeSpan;
        platform::TimeSpan EndTimeSpan;
        std::int32_t Duration = 0;  // hours
        std::int32_t Id = 0;        // the pack's position
    };

    // Per pack its window (StartTime: a date-time, else a span; EndTime: a date-time, else whole
    // hours, else a span; a text in no form sets nothing), per gift its cycle hours. Never fails.
    void Prepare() override;

    // The gift of key, or null.
    const OnsaleGift* GetGiftByKey(std::uint32_t key) const {
        const auto* entry = Contents().Find(key);
        return entry ? &entry->value() : nullptr;
    }
    const EntryTimes& Times(const OnsaleGiftEntry& entry) const;
    std::int32_t TotalDuration(const OnsaleGift& gift) const;

    bool IsAvailable(const OnsaleGift& gift, platform::DateTime now,
                     platform::DateTime serverOpenTime, std::int32_t index) const;
    // The pack on sale in a looping gift, -1 for none (not looping, no hours, before the cycle).
    std::int32_t GetLoopIndex(const OnsaleGift& gift, platform::DateTime now,
                              platform::DateTime serverOpenTime) const;
    // The cycle (0 first) whose window of pack targetIndex is current or still to come.
    std::int32_t GetLoopTurn(const OnsaleGift& gift, platform::DateTime now,
                             platform::DateTime serverOpenTime, std::int32_t targetIndex) const;

private:
    platform::DateTime CycleStart(const OnsaleGift& gift, platform::DateTime serverOpenTime) const;

    std::unordered_map<const OnsaleGiftEntry*, EntryTimes> _entries;
    std::unordered_map<const OnsaleGift*, std::int32_t> _totalDurations;
};

}  // namespace Orvex::Config
