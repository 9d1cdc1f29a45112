/*
 * Expands the rune member list and builds its members on construction.
 */
#include "state/records/RuneData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(RuneData, ORVEX_RUNE_DATA_MEMBERS)

RuneData::RuneData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
