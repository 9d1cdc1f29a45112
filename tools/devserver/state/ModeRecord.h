// The signed-in player's stored character record for the game-mode endpoints, to read; a change goes
// through Transact (http/Refusal.h).
#pragma once

#include <cstdint>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevRequest;

// The trial attempts a character holds at the start of each day, a new character's first included.
inline constexpr std::int32_t TrialChancesADay = 3;

struct ModeRecord {
    // The record of the session's character on this server; 400 when the account has none, as every
    // change of a record answers (Transact).
    static Orvex::Data::CharacterDataProto Read(const DevRequest& request);
    // The public summary of a record (id, name, levels, avatar, gender, floor).
    static Orvex::Data::SimpleUserData Summary(const Orvex::Data::CharacterDataProto& record);
};

}  // namespace devserver
