// The client's copy of one guild boss fight: from the join reply of socket command 22, moved by every
// push 23 (hit points, damage of the others, players leaving and joining).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Message {
class GuildRaidMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class GuildState;

class GuildRaidFight {
public:
    static constexpr std::uint8_t JoinGuildRaid = 22;
    static constexpr std::uint8_t UpdateGuildRaid = 23;

    enum class Outcome {
        Continues,
        Reset,   // the leader reset the raid: the fight ends, nothing else of the push was read
        Killed,  // the boss fell (LastHitPlayerName's hit)
    };

    std::uint32_t BossID = 0;
    std::int32_t BossDifficulty = 0;
    float BossHP = 0;
    // The players in the fight by id, in joining order.
    platform::OrderedMap<std::uint32_t, SimpleUserData> Players;
    // The other players the fight shows: at most three, the player's own entry left out; a joining
    // player shows while fewer are shown, a leaving one goes.
    static constexpr std::size_t kShownOthers = 3;
    std::uint32_t OwnId = 0;
    std::vector<std::uint32_t> Shown;

    // The fight of a successful join reply for the player ownId; nothing for a refused one (logged).
    static std::optional<GuildRaidFight> FromJoin(const Message::GuildRaidMsg& reply,
                                                  std::uint32_t ownId = 0);
    // One push in order: Success false ends it; from a push that carries hit points, BossHP taken
    // (and written into the guild's raid when one is given), 0 or below kills the boss, and Damage
    // taken off but never below 1; QuitedUser leaves; JoinedUser enters.
    Outcome Apply(const Message::GuildRaidMsg& push, GuildState* guild = nullptr);
    // Hit points are carried by a push that reports damage or a kill: non-zero hit points, damage of
    // the others, or the name of the last hit. A push with only a join or a leave carries none.
    static bool CarriesHitPoints(const Message::GuildRaidMsg& push);
    // Hit points after damage of the others: at least 1 left when the boss had more.
    static float HitPointsAfter(float hitPoints, float damage);

private:
    void Show(std::uint32_t id);
};

}  // namespace Orvex::Data
