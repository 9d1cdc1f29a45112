/*
 * Builds the record of one hero task line from the header's member list.
 */
#include "state/records/HeroTaskData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(HeroTaskData, ORVEX_HERO_TASK_DATA_MEMBERS)

HeroTaskData::HeroTaskData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
