/*
 * Defines the point record from its member list; the constructor sets the members up.
 */
#include "state/records/ActivityPointData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityPointData, ORVEX_ACTIVITY_POINT_DATA_MEMBERS)

ActivityPointData::ActivityPointData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
