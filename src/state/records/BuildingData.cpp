/*
 * Defines the building record's members and sets them up on construction.
 */
#include "state/records/BuildingData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BuildingData, ORVEX_BUILDING_DATA_MEMBERS)

BuildingData::BuildingData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
