/*
 * Defines the fashion record, whose member list holds just the ID.
 */
#include "state/records/FashionData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FashionData, ORVEX_FASHION_DATA_MEMBERS)

FashionData::FashionData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
