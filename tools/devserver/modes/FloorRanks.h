// The fastest clears of the main floors, in the SQLite table floor_clears: the ranking that socket
// command 207 answers and the players' own messages on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex::Message {
class FloorTimeRankMsg;
}

namespace devserver {

class DevServer;
class DevState;

struct FloorRanks {
    // Records (or improves) a character's clear time of a floor.
    static void AddClear(DevState& state, std::uint32_t characterId, std::uint32_t floor,
                         float seconds);
    // The floor's ranking, fastest first; nothing (an empty reply) when nobody cleared it.
    static std::optional<Orvex::Message::FloorTimeRankMsg> Ranking(DevServer& server,
                                                                   std::uint64_t floor);
};

}  // namespace devserver
