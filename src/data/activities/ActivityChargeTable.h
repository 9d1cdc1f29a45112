// The charge activities of the activity menus: the event activities' shape and window rules, with
// missions in place of reward lines.
#pragma once

#include "data/activities/ActivityTable.h"

namespace Orvex::Config {

class ActivityChargeTable final : public InnerActivityTable<ActivityChargeTable, ActivityCharge,
                                                            ActivityCharge::ChargeOneActivity> {
public:
    ORVEX_CONFIG_TABLE(ActivityChargeTable)
};

}  // namespace Orvex::Config
