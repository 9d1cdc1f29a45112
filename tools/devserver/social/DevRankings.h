// The player rankings of this server: characters ordered by a score of their records, and the
// first page or any page of 20 positions of such an order, each position with the player's summary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"

namespace devserver {

class DevRequest;
class DevServer;
class DevState;

struct DevRankings {
    struct Ranked {
        std::uint32_t Id;
        std::uint32_t Score;
    };
    // A record's score; none leaves the character out of the order.
    using Score =
        std::function<std::optional<std::uint32_t>(const Orvex::Data::CharacterDataProto&)>;
    // Adjusts a shown summary (for a score that is not the summary's own figure).
    using Shown = std::function<void(Orvex::Data::SimpleUserData&, const Ranked&)>;

    // This server's characters by score, highest first (ties by id).
    static std::vector<Ranked> ByScore(const DevRequest& request, const Score& score);
    // Positions `start` (at least 1) to `start` + 19, the total and the caller's own position
    // (0 when unranked).
    static Orvex::Message::TopTwentyMsg TopTwenty(const DevRequest& request,
                                                  const std::vector<Ranked>& ranked,
                                                  std::int64_t start = 1, const Shown& shown = {});
    // Positions "start" (at least 1) to "start" + 19.
    static Orvex::Message::TwentyPlayerMsg Twenty(const DevRequest& request,
                                                  const std::vector<Ranked>& ranked,
                                                  const Shown& shown = {});

    // The rankings kept as records change (table character_scores, indexed): by combat power, as
    // the client's battle point rules count it for the record, and by floor.
    enum class Kept { Combat, Floor };
    // Keeps the index of the server's state from now on (a state without it is indexed once).
    static void Keep(DevServer& server);
    static Orvex::Message::TopTwentyMsg TopTwenty(const DevRequest& request, Kept by);
    static Orvex::Message::TwentyPlayerMsg Twenty(const DevRequest& request, Kept by);
    // Leaves a deleted character out.
    static void Forget(DevState& state, std::uint32_t character);
    // The record's combat power as the client's battle point rules count it; the stored figure
    // when the rules cannot (tables not loaded). The record stores none of its own.
    static std::int64_t CombatOf(const Orvex::Data::CharacterDataProto& record);
};

}  // namespace devserver
