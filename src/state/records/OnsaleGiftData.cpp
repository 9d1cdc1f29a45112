/*
 * Builds the two on-sale records, each from its own member list; a gift record holds its entries
 * through shared pointers in Gifts.
 */
#include "state/records/OnsaleGiftData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(OnsaleGiftEntryData, ORVEX_ONSALE_GIFT_ENTRY_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(OnsaleGiftData, ORVEX_ONSALE_GIFT_DATA_MEMBERS)

OnsaleGiftEntryData::OnsaleGiftEntryData() {
    InitMembersOnce();
    CreateMembers();
}

OnsaleGiftData::OnsaleGiftData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
