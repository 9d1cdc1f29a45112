// Any player's stored character record and public summary by character id, for the areas that show
// other players (rankings, duels, guilds, chat).
#pragma once

#include <cstdint>
#include <optional>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevState;

struct PlayerRecords {
    // The character's stored record; none for an unknown id or a record that does not parse.
    static std::optional<Orvex::Data::CharacterDataProto> Find(DevState& state,
                                                               std::uint32_t player);
    // The public summary of a character, from the record's own builder (its stored combat power).
    static std::optional<Orvex::Data::SimpleUserData> Summary(DevState& state,
                                                              std::uint32_t player);
};

}  // namespace devserver
