// A keyed counter record: boss-fight progress per stage, or the per-key counters of the summer box
// and the activity draw.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BossFightData final {
public:
    using CounterDictionary = Dictionary<std::uint32_t, Reactive<std::int32_t>>;
#define ORVEX_BOSS_FIGHT_DATA_MEMBERS(X) X(D, CounterDictionary, Contents, )

    BossFightData();
    ORVEX_RECORD_MEMBERS(ORVEX_BOSS_FIGHT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
