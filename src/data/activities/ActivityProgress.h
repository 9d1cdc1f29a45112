// The player's progress record of one event or charge activity: entry i mirrors the configured row's
// inner activity i, its steps the inner activity's reward lines or missions.
#pragma once

#include <cstdint>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

struct ActivityProgress {
    // The entry of the inner activity at index, appending empty entries up to it; null for a negative
    // index (nothing changes).
    static ActivityDataProto::OneActivity* GetActivitySafely(ActivityDataProto& record,
                                                             std::int32_t index) {
        if (index < 0)
            return nullptr;
        while (record.activities_size() <= index)
            record.add_activities();
        return record.mutable_activities(index);
    }
};

}  // namespace Orvex::Data
