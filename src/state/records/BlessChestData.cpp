#include "state/records/BlessChestData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BlessChestData, ORVEX_BLESS_CHEST_DATA_MEMBERS)

BlessChestData::BlessChestData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
