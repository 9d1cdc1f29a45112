/*
 * Defines the good's members from the header's list, where Discount has the default 10.
 */
#include "state/records/BlackMarketGoodData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BlackMarketGoodData, ORVEX_BLACK_MARKET_GOOD_DATA_MEMBERS)

BlackMarketGoodData::BlackMarketGoodData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
