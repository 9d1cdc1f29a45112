/*
 * Builds the record of one growth line from the header's member list.
 */
#include "state/records/GrowthData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GrowthData, ORVEX_GROWTH_DATA_MEMBERS)

GrowthData::GrowthData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
