/*
 * Expands the daily-task member list and builds its members on construction.
 */
#include "state/records/TaskData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(TaskData, ORVEX_TASK_DATA_MEMBERS)

TaskData::TaskData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
