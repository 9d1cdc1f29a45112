// What the treasure-map replies change off the board: items and their pop-up, blessing chests,
// supporter artifacts, daily-task counters and the hero-task checks. The player store implements it.
#pragma once

#include <cstdint>
#include <vector>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class BlessChestProto;
class ItemProto;
class SupporterArtifactProto;

class ISearchMapStateSink : public IItemCountSink {
public:
    virtual ~ISearchMapStateSink() = default;

    enum class DailyCounter { SearchHp, BlessChest };
    virtual void AdvanceDailyTask(DailyCounter counter, std::int32_t amount) = 0;
    // Amounts won, added to the stock; then shown in the reward pop-up (text id 10184).
    virtual void AddItems(const std::vector<ItemProto>& items) = 0;
    // A chest whose ID is held only updates its shown and taken flags; toQueue puts a new one in
    // the chest queue instead of the collection.
    virtual void ReceiveBlessChest(const BlessChestProto& chest, bool toQueue) = 0;
    // Added to the artifacts; held is true when the treasure-map screen must show it once.
    virtual void AddSupporterArtifact(const SupporterArtifactProto& artifact, bool held) = 0;
    // The board is cleared: the treasure-map hero task reports its progress when one is due.
    virtual void BoardCleared() = 0;
    // An encounter finished: the encounter state is left and its hero-task checks run.
    virtual void EncounterFinished(bool won) = 0;
};

}  // namespace Orvex::Data
