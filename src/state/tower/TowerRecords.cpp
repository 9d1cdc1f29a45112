/*
 * Expands each record's member list into its definitions, and has both constructors call
 * InitMembersOnce before CreateMembers when a record is made.
 */
#include "state/tower/TowerRecords.h"

#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(TowerPassiveSkillData, ORVEX_TOWER_PASSIVE_SKILL_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(TowerBoxData, ORVEX_TOWER_BOX_DATA_MEMBERS)

TowerPassiveSkillData::TowerPassiveSkillData() {
    InitMembersOnce();
    CreateMembers();
}

TowerBoxData::TowerBoxData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
