// What the blessing reply rules write into the player's state: item totals and gains, the diamond
// and coin balances, the blessing chests, the eight blessing slots and their unlocked set, and the
// supporter artifacts chests give. The player store implements it.
#pragma once

#include <cstdint>
#include <optional>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class BlessChestProto;
class SupporterArtifactProto;

class IBlessStateSink : public IItemCountSink {
public:
    // Items gained, added to the player's counts.
    virtual void AddItemCount(std::uint32_t id, std::int64_t count) = 0;
    virtual void SetDiamond(std::int64_t value) = 0;
    virtual void SetDiamondConsume(std::int64_t value) = 0;
    virtual void SetCoin(std::int64_t value) = 0;

    // The number of cards of the held chest of that ID; none when no chest of that ID is held.
    virtual std::optional<int> BlessChestCardCount(std::uint32_t id) const = 0;
    virtual void SetBlessChestShown(std::uint32_t id, bool isShow) = 0;
    // Card index 0 up to the card count.
    virtual void SetBlessChestCardGot(std::uint32_t id, int card, bool got) = 0;
    virtual void AddBlessChest(const BlessChestProto& chest) = 0;
    virtual void RemoveBlessChest(std::uint32_t id) = 0;

    // Bit i set: slot index i is unlocked.
    virtual void SetBlessSocket(std::int32_t socket) = 0;
    // Slot 1 to 8 holds the piece id, or is empty with 0.
    virtual void SetBlessSuit(int slot, std::uint32_t pieceId) = 0;

    virtual void SetSupporterArtifact(const SupporterArtifactProto& artifact) = 0;
};

}  // namespace Orvex::Data
