// The hunts a character stores regenerate on the server: one per `ApCd` minutes of the hunter row
// up to the cap with the bought raises, counted from the record's `VitalityHPTime`.
#pragma once

#include <cstdint>

#include "DataStructs/UserData.pb.h"
#include "platform/base/DateTime.h"

namespace devserver {

class DevServer;

// Adds the whole periods passed since the record's time (the time moves on by a period per point
// added); at the cap, or without a time yet, the time becomes `now`, so a hunt spent from a full
// store counts its refill from then. A period of 0 minutes regenerates nothing.
void CatchUpVitality(Orvex::Data::CharacterDataProto& record, std::int32_t periodMinutes,
                     std::int32_t cap, platform::DateTime now);

// The same with the server's hunter row and the record's cap raises.
void CatchUpVitality(const DevServer& server, Orvex::Data::CharacterDataProto& record,
                     platform::DateTime now);

}  // namespace devserver
