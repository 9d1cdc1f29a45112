// Tower box drop schedules by elapsed hours: one for drops during battle (key 1), one while offline
// (key 2); ChestDropSchedule evaluates them, as it does the chest schedules.
#pragma once

#include "Configs/TowerBoxDropConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerBoxDropConfigTable final
    : public ConfigSingleton<TowerBoxDropConfigTable, TowerBoxDropConfig> {
public:
    ORVEX_CONFIG_TABLE(TowerBoxDropConfigTable)

    // The schedules under keys 1 and 2; a missing key fails like a map's key-not-found.
    const OneTowerBoxDropConfig& DropConfigInBattle() const { return Contents().At(1); }
    const OneTowerBoxDropConfig& DropConfigOffline() const { return Contents().At(2); }
};

}  // namespace Orvex::Config
