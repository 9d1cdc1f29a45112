// What the tavern reply rules write into the player's state: item totals, owned and surplus
// supporters, supporter artifacts, the team and the god words activated on supporters. The player
// store implements it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class SupporterArtifactProto;
class SupporterProto;

class ITavernStateSink : public IItemCountSink {
public:
    // Adds the supporter, or replaces the held one of its ID.
    virtual void SetSupporter(const SupporterProto& supporter) = 0;
    // Surplus copies; a supporter sold out keeps its surplus record at a count of 0.
    virtual std::vector<std::uint32_t> SuperfluousSupporterIds() const = 0;
    virtual void SetSuperfluousSupporterCount(std::uint32_t id, std::int32_t count) = 0;
    // Adds the supporter artifact, or replaces the held one of its ID.
    virtual void SetSupporterArtifact(const SupporterArtifactProto& artifact) = 0;
    // The artifact left the stock (sold or spent as material); nothing for one not held.
    virtual void RemoveSupporterArtifact(std::uint32_t id) = 0;
    // Team slots 1 to 3 and assist slots 0 to 3; 0 is an empty slot.
    virtual void SetTeam(const std::array<std::uint32_t, 3>& team,
                         const std::array<std::uint32_t, 4>& assists) = 0;
    // A new god word of the player, activated on a supporter.
    virtual void AddGodWord(std::uint32_t id, std::uint32_t eid, std::uint32_t level) = 0;
};

}  // namespace Orvex::Data
