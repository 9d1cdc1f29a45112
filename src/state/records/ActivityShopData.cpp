#include "state/records/ActivityShopData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityShopData, ORVEX_ACTIVITY_SHOP_DATA_MEMBERS)

ActivityShopData::ActivityShopData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
