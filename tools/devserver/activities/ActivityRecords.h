// The activity records a new character starts with: one per row of the event and the charge
// activity tables, with one inner activity per configured one and one zero step per reward line or
// mission, one carnival claim mask per day, the point, spending and launch events' claim records and one
// invited player, so progress and claims have a place from the first login.
#pragma once

#include <cstdint>
#include <string>

#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevServer;

void AddActivityRecords(const DevServer& server, Orvex::Data::CharacterDataProto& record);

// Summer boxes each row sells a day.
inline constexpr std::int32_t SummerBoxesADay = 5;

// On the record's first fetch or claim of a new activity day, clears what was taken on the last one
// (the login bits of today, the daily flags and counts); true when it cleared. A record seen for the
// first time starts its day unchanged.
bool RollActivityDay(DevServer& server, Orvex::Data::CharacterDataProto& record);
// The stored record `data` of `characterId` with its activity day turned and stored; a record that
// does not parse, or a day that cannot be stored, is returned as it is.
std::string WithTodaysActivityFlags(DevServer& server, std::uint32_t characterId, std::string data);

// Supporter `hero` joins the record (copied into `joined`, true), or when held adds one surplus copy
// (copied into `surplus`, false).
bool GrantSupporter(Orvex::Data::CharacterDataProto& r, std::uint32_t hero,
                    Orvex::Data::SupporterProto& joined,
                    Orvex::Data::SuperfluousSupporterProto& surplus);
// A new supporter artifact of kind `eid` at level 1 on the record, marked new and entered in the
// handbook when the kind is the first of its kind there; the copy returned.
Orvex::Data::SupporterArtifactProto GrantSupporterArtifact(Orvex::Data::CharacterDataProto& r,
                                                           std::uint32_t eid);

}  // namespace devserver
