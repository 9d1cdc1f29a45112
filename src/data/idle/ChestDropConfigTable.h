// Chest drop schedules by elapsed hours: one for drops during battle (key 1), one while offline
// (key 2); ChestDropSchedule evaluates them. The server grants the chests by the same rules.
#pragma once

#include <cstdint>

#include "Configs/ChestDropConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ChestDropConfigTable final : public ConfigSingleton<ChestDropConfigTable, ChestDropConfig> {
public:
    ORVEX_CONFIG_TABLE(ChestDropConfigTable)

    static constexpr std::int32_t NEXT_CARD_COST = 10;

    // The schedules under keys 1 and 2; a missing key fails like a map's key-not-found.
    const OneChestDropConfig& DropConfigInBattle() const { return Contents().At(1); }
    const OneChestDropConfig& DropConfigOffline() const { return Contents().At(2); }
};

}  // namespace Orvex::Config
