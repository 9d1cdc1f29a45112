// The rules of one drop schedule by elapsed hours, alike for a chest schedule (OneChestDropConfig)
// and a tower box schedule (OneTowerBoxDropConfig): the applicable tier is the last one in stored
// order whose Duration has been reached.
#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

#include "Configs/ChestDropConfig.pb.h"
#include "Configs/TowerBoxDropConfig.pb.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class ChestDropSchedule {
public:
    using Tiers = google::protobuf::RepeatedPtrField<ChestDropInfo>;

    // The last tier, in stored order, whose Duration (widened to double) is at most totalHours; null
    // when none is.
    template <class Schedule>
    static const ChestDropInfo* GetDropInfoByTime(const Schedule& schedule, double totalHours) {
        return InfoByTime(TiersOf(schedule), totalHours);
    }
    // One draw in [0, 1), made also when no tier applies, against the tier's Param: r < Param.
    template <class Schedule>
    static bool CanDrop(const Schedule& schedule, double totalHours,
                        Data::RandomSource& random = Data::RandomSource::Flint()) {
        return Drops(TiersOf(schedule), totalHours, random);
    }
    // The tier's Param truncated toward zero; 0 when no tier applies. No draw.
    template <class Schedule>
    static std::int32_t GetDropCount(const Schedule& schedule, double totalHours) {
        return DropCount(TiersOf(schedule), totalHours);
    }

private:
    static const Tiers& TiersOf(const OneChestDropConfig& schedule) {
        return schedule.chestprobs();
    }
    static const Tiers& TiersOf(const OneTowerBoxDropConfig& schedule) {
        return schedule.boxprobs();
    }

    static const ChestDropInfo* InfoByTime(const Tiers& tiers, double totalHours);
    static bool Drops(const Tiers& tiers, double totalHours, Data::RandomSource& random);
    static std::int32_t DropCount(const Tiers& tiers, double totalHours);
};

}  // namespace Orvex::Config
