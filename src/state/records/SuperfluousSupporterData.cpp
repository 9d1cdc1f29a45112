/*
 * Expands the surplus-supporter member list; a new entry has ID 0 and a count of 0.
 */
#include "state/records/SuperfluousSupporterData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SuperfluousSupporterData, ORVEX_SUPERFLUOUS_SUPPORTER_DATA_MEMBERS)

SuperfluousSupporterData::SuperfluousSupporterData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
