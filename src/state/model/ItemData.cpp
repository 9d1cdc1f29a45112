/*
 * A new stack starts with ID 0 and a reactive Count of 0.
 */
#include "state/model/ItemData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ItemData, ORVEX_ITEM_DATA_MEMBERS)

ItemData::ItemData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
