#include "state/records/ActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityData, ORVEX_ACTIVITY_DATA_MEMBERS)

ActivityData::ActivityData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
