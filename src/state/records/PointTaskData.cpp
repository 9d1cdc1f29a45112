/*
 * Expands the point-task member list and builds the two members on construction.
 */
#include "state/records/PointTaskData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(PointTaskData, ORVEX_POINT_TASK_DATA_MEMBERS)

PointTaskData::PointTaskData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
