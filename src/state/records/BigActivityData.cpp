#include "state/records/BigActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BigActivityData, ORVEX_BIG_ACTIVITY_DATA_MEMBERS)

BigActivityData::BigActivityData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
