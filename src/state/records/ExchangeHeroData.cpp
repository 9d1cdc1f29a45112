/*
 * Defines the exchange record's members and readies them in the constructor.
 */
#include "state/records/ExchangeHeroData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ExchangeHeroData, ORVEX_EXCHANGE_HERO_DATA_MEMBERS)

ExchangeHeroData::ExchangeHeroData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
