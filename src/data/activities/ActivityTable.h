// The event activities of the activity menus: per row its inner activities, open in a fixed window or
// in turn with the row's other looping inner activities.
#pragma once

#include <cstdint>

#include "Configs/Activity.pb.h"
#include "data/activities/LoopingActivityRules.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

// The three window rules of a table of rows with inner activities; a missing key is the map's
// key-not-found error.
template <class T, class Msg, class Row>
class InnerActivityTable : public ConfigSingleton<T, Msg> {
public:
    using Rules = LoopingActivityRules<Row>;

    std::int32_t GetLoopIndex(std::uint32_t key, platform::DateTime currentTime,
                              platform::DateTime serverStartTime) const {
        return Rules::GetLoopIndex(this->Contents().At(key), currentTime, serverStartTime);
    }
    void GetLoopTime(std::uint32_t key, platform::DateTime currentTime,
                     platform::DateTime serverStartTime, platform::DateTime& startTime,
                     platform::DateTime& endTime) const {
        Rules::GetLoopTime(this->Contents().At(key), currentTime, serverStartTime, startTime,
                           endTime);
    }
    bool IsInnerActivityEnabled(std::uint32_t key, std::int32_t activityIndex,
                                platform::DateTime currentTime,
                                platform::DateTime serverStartTime) const {
        return Rules::IsInnerActivityEnabled(this->Contents().At(key), activityIndex, currentTime,
                                             serverStartTime);
    }
};

class ActivityTable final : public InnerActivityTable<ActivityTable, Activity, OneActivity> {
public:
    ORVEX_CONFIG_TABLE(ActivityTable)
};

}  // namespace Orvex::Config
