// The treasure activity and the summer activities share one row: a window (real dates before the
// texts' own form), the weighted rewards of a box and the chance that a box or a key drops per game
// system. ActivityTreasure prepares only row 1; ActivitySummer prepares every row.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "Configs/ActivitySummer.pb.h"
#include "Configs/ActivityTreasure.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/SystemUnlockType.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Data {
class RandomSource;
}

namespace Orvex::Config {

// What Prepare derives for one row.
struct PreparedTreasure {
    platform::DateTime StartDateTime;
    platform::DateTime EndDateTime;
    platform::TimeSpan StartTimeSpan;
    platform::TimeSpan EndTimeSpan;
    std::int32_t TotalProb = 0;
    std::unordered_map<SystemUnlockType, const OneActivityTreasure::TreasureGainInfo*> BoxGain;
    std::unordered_map<SystemUnlockType, const OneActivityTreasure::TreasureGainInfo*> KeyGain;
};

template <class T, class Msg>
class TreasureTableBase : public ConfigSingleton<T, Msg> {
public:
    static constexpr std::uint32_t TREASURE_BOX_ID = 300000;
    static constexpr std::uint32_t TREASURE_KEY_ID = 300001;

    // Row 1; the map's key-not-found error without it.
    const OneActivityTreasure& Config() const { return this->Contents().At(1u); }

    // The prepared values of a row; an unprepared row (of the treasure table beyond row 1) reads as
    // zero times, weight sum 0 and no drop maps.
    const PreparedTreasure& Prepared(const OneActivityTreasure& row) const;
    // One reward row by weight (the first when every weight is 0); out of range without rewards.
    const OneActivityTreasure::RewardInfo& RandomReward(const OneActivityTreasure& row,
                                                        Data::RandomSource& random) const;
    // 300000 when a box drops for the system, else 300001 when a key does, else 0; no number is
    // drawn for a system in neither list.
    std::uint32_t DropReward(const OneActivityTreasure& row, SystemUnlockType systemType,
                             Data::RandomSource& random) const;

    // The game system of a gain row's Id, by the box or the key numbering.
    static SystemUnlockType GainSystemType(std::uint32_t id, bool isBox);

protected:
    void PrepareRow(const OneActivityTreasure& row);
    std::unordered_map<const OneActivityTreasure*, PreparedTreasure> _rows;
};

class ActivityTreasureTable final
    : public TreasureTableBase<ActivityTreasureTable, ActivityTreasure> {
public:
    ORVEX_CONFIG_TABLE(ActivityTreasureTable)
    void Prepare() override;
};

class ActivitySummerTable final : public TreasureTableBase<ActivitySummerTable, ActivitySummer> {
public:
    ORVEX_CONFIG_TABLE(ActivitySummerTable)
    void Prepare() override;
};

}  // namespace Orvex::Config
