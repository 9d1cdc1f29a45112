// What the duel replies write into the player's state: attempts, the duel record field by field,
// item totals, the win counters and the task steps. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class PVPProto;

class IDuelStateSink : public IItemCountSink {
public:
    virtual ~IDuelStateSink() = default;

    virtual void SetPVPChance(std::int32_t value) = 0;
    // The duel state from the record, field by field by name.
    virtual void SetDuelState(const PVPProto& record) = 0;
    virtual void SetChanceBuyTimes(std::uint32_t value) = 0;
    virtual void SetCurrentRanking(std::int32_t value) = 0;
    virtual void SetDuelWinCount(std::int32_t value) = 0;
    virtual void SetTotalDuelWinCount(std::int32_t value) = 0;
    // One step of the daily duel task.
    virtual void AdvanceDuelTask() = 0;
    // The task and activity progress after a finished duel, won or lost.
    virtual void RefreshDuelProgress(bool won) = 0;
};

}  // namespace Orvex::Data
