#include "state/records/OnsaleGiftData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(OnsaleGiftData, ORVEX_ONSALE_GIFT_DATA_MEMBERS)

OnsaleGiftData::OnsaleGiftData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
