/*
 * Expands the duel member list and builds its members on construction.
 */
#include "state/records/PVPData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(PVPData, ORVEX_PVP_DATA_MEMBERS)

PVPData::PVPData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
