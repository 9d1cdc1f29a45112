// The activity records a new character starts with: one per row of the event and the charge
// activity tables, with one inner activity per configured one and one zero step per reward line or
// mission, one carnival claim mask per day, the point, spending and launch events' claim records and one
// invited player, so progress and claims have a place from the first login.
#pragma once

#include <cstdint>

#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevServer;

void AddActivityRecords(const DevServer& server, Orvex::Data::CharacterDataProto& record);

// Supporter `hero` joins the record (copied into `joined`, true), or when held adds one surplus copy
// (copied into `surplus`, false).
bool GrantSupporter(Orvex::Data::CharacterDataProto& r, std::uint32_t hero,
                    Orvex::Data::SupporterProto& joined,
                    Orvex::Data::SuperfluousSupporterProto& surplus);

}  // namespace devserver
