/*
 * Builds one guide's state record from the header's member list.
 */
#include "state/records/GuideData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GuideData, ORVEX_GUIDE_DATA_MEMBERS)

GuideData::GuideData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
