/*
 * Defines the equipment record from its list of plain members.
 */
#include "state/records/EquipData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(EquipData, ORVEX_EQUIP_DATA_MEMBERS)

EquipData::EquipData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
