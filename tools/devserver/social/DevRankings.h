// The player rankings of this server: characters ordered by a figure of their records kept as the
// records change, and the first page or any page of 20 positions of such an order, each position
// with the player's summary.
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
    // The rankings kept as records change (table character_scores, indexed, never a read of every
    // record): by combat power, as the client's battle point rules count it for the record; by
    // floor; by the tower's best floor (characters with a tower character); and the launch lists'
    // measures (the power, the artifacts' levels, the equipment's upgrade levels, the supporter
    // artifacts, the best duel rank, smaller first, the supporters and the floor), each holding the
    // characters whose figure is not 0. Ties go by id.
    enum class Kept {
        Combat,
        Floor,
        Tower,
        // The launch lists, in their numbering from 1.
        LaunchCombat,
        Artifacts,
        Upgrades,
        SupporterArtifacts,
        DuelRank,
        Supporters,
        LaunchFloor
    };
    struct RankedAt {
        std::int64_t Position = 0;
        std::uint32_t Id = 0;
        std::int64_t Score = 0;   // the order's figure
        std::int64_t Combat = 0;  // the kept combat power (0 while uncounted)
    };
    // Positions `start` (at least 1) to `start` + 19 of an order, the characters it holds and the
    // caller's position (0 when unranked) and figure (none without a row or a tower character).
    struct KeptOrder {
        std::int64_t Total = 0;
        std::int64_t SelfRank = 0;
        std::optional<std::int64_t> Own;
        std::vector<RankedAt> Page;
    };
    static KeptOrder Order(const DevRequest& request, Kept by, std::int64_t start);

    // Adjusts a shown summary (for a score that is not the summary's own figure).
    using Shown = std::function<void(Orvex::Data::SimpleUserData&, const RankedAt&)>;
    // An order's positions `start` to `start` + 19, the total and the caller's own position; the
    // combat and floor orders show the power they were ranked by unless `shown` says otherwise.
    static Orvex::Message::TopTwentyMsg TopTwenty(const DevRequest& request, Kept by,
                                                  std::int64_t start = 1, const Shown& shown = {});
    // Positions "start" (at least 1) to "start" + 19.
    static Orvex::Message::TwentyPlayerMsg Twenty(const DevRequest& request, Kept by,
                                                  const Shown& shown = {});

    // Keeps the index of the server's state from now on (a state without it is indexed once).
    static void Keep(DevServer& server);
    // Leaves a deleted character out.
    static void Forget(DevState& state, std::uint32_t character);
    // The record's combat power as the client's battle point rules count it; the stored figure
    // when the rules cannot (tables not loaded). The record stores none of its own.
    static std::int64_t CombatOf(const Orvex::Data::CharacterDataProto& record);
};

}  // namespace devserver
