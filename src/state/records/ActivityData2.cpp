/*
 * Defines the record's members from the header's list and constructs it.
 */
#include "state/records/ActivityData2.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityData2, ORVEX_ACTIVITY_DATA2_MEMBERS)

ActivityData2::ActivityData2() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
