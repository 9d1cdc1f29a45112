// The activity records a new character starts with: one per row of the event and the charge
// activity tables, with one inner activity per configured one and one zero step per reward line or
// mission, so progress and claims have a place from the first login.
#pragma once

#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevServer;

void AddActivityRecords(const DevServer& server, Orvex::Data::CharacterDataProto& record);

}  // namespace devserver
