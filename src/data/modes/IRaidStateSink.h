// What the solo raid replies write into the player's state: chances, the raid counter, item totals,
// the daily assist task and the hero-task refresh. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class IRaidStateSink : public IItemCountSink {
public:
    virtual ~IRaidStateSink() = default;

    virtual void SetRaidChance(std::int32_t value) = 0;
    virtual void SetRaidAssistantChance(std::int32_t value) = 0;
    virtual void SetRaidCount(std::int32_t value) = 0;
    // Advances the daily assist task by amount.
    virtual void AdvanceAssistTask(std::int32_t amount) = 0;
    // Whether an unfinished hero task of the custom type is concerned (ConfigsExtensions::ShouldUpdateHeroTask).
    virtual bool ShouldUpdateHeroTask(std::int32_t customType, std::int32_t param) const = 0;
    // Asks the server for the hero-task progress.
    virtual void RefreshHeroTasks() = 0;
};

}  // namespace Orvex::Data
