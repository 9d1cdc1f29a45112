/*
 * Defines the skill record's table members and runs their two set-up steps.
 */
#include "state/model/SkillData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SkillData, ORVEX_SKILL_DATA_MEMBERS)

SkillData::SkillData() {
    InitMembersOnce();
    CreateMembers();
}

SkillData::~SkillData() = default;

}  // namespace Orvex::Data
