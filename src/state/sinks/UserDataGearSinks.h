// The gear reply rules' views of the signed-in player: item totals, the bag and worn pieces,
// fashions, the smithy and vault, god words, blessing chests and slots, supporters and their
// surplus copies, supporter artifacts and the team, written into UserData::Instance().
#pragma once

#include "data/gear/IArtifactStateSink.h"
#include "data/gear/IBlessStateSink.h"
#include "data/gear/IEquipStateSink.h"
#include "data/gear/ITavernStateSink.h"
#include "state/sinks/ItemTotalsOf.h"

namespace Orvex::Data {

// Holds no fields of its own, so whatever these calls change has to be looked for in the player's
// store, not in the sink.
class UserDataEquipSink final : public ItemTotalsOf<IEquipStateSink> {
public:
    bool HasEquip(std::uint32_t id) const override;
    void AddEquip(const EquipProto& equip) override;
    void RemoveEquip(std::uint32_t id) override;
    // The slot comes first and the id second. Both are integers, so swapped arguments would still
    // compile.
    void SetWornEquip(int slot, std::uint32_t id) override;
    void SetMeltCount(std::int32_t value) override;
    void SetDiamond(std::int64_t value) override;
    void SetDiamondConsume(std::int64_t value) override;
    void AddFashion(std::uint32_t id) override;
};

class UserDataArtifactSink final : public ItemTotalsOf<IArtifactStateSink> {
public:
    void SetArtifactBuild(const ArtifactBuildProto& build) override;
    void AddArtifactBuildCount() override;
    void SetSupporterArtifact(const SupporterArtifactProto& artifact) override;
    void SetArtifact(const ArtifactProto& artifact) override;
    void SetEquipedArtifact(std::uint32_t id) override;
    void SetGodWord(const GodWordProto& godWord) override;
};

class UserDataBlessSink final : public ItemTotalsOf<IBlessStateSink> {
public:
    // The only one of the four sinks here to declare its own AddItemCount, so a change to how
    // ItemTotalsOf adds items has to be checked here as well.
    void AddItemCount(std::uint32_t id, std::int64_t count) override;
    void SetDiamond(std::int64_t value) override;
    void SetDiamondConsume(std::int64_t value) override;
    void SetCoin(std::int64_t value) override;
    // An empty optional is a different answer from a count of 0, so test it before using the
    // number.
    std::optional<int> BlessChestCardCount(std::uint32_t id) const override;
    void SetBlessChestShown(std::uint32_t id, bool isShow) override;
    void SetBlessChestCardGot(std::uint32_t id, int card, bool got) override;
    void AddBlessChest(const BlessChestProto& chest) override;
    void RemoveBlessChest(std::uint32_t id) override;
    void SetBlessSocket(std::int32_t socket) override;
    void SetBlessSuit(int slot, std::uint32_t pieceId) override;
    void SetSupporterArtifact(const SupporterArtifactProto& artifact) override;
};

class UserDataTavernSink final : public ItemTotalsOf<ITavernStateSink> {
public:
    void SetSupporter(const SupporterProto& supporter) override;
    // Returned by value, so a caller can walk the ids and call SetSuperfluousSupporterCount for
    // them without the list changing under the loop.
    std::vector<std::uint32_t> SuperfluousSupporterIds() const override;
    void SetSuperfluousSupporterCount(std::uint32_t id, std::int32_t count) override;
    void SetSupporterArtifact(const SupporterArtifactProto& artifact) override;
    void RemoveSupporterArtifact(std::uint32_t id) override;
    // The array types fix the sizes at three team members and four assists, so a caller with fewer
    // still has to fill the remaining entries.
    void SetTeam(const std::array<std::uint32_t, 3>& team,
                 const std::array<std::uint32_t, 4>& assists) override;
    // Three unsigned numbers in a row: the compiler will not notice if id, eid and level are
    // passed in the wrong order.
    void AddGodWord(std::uint32_t id, std::uint32_t eid, std::uint32_t level) override;
};

}  // namespace Orvex::Data
