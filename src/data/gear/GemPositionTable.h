// The gem sockets by number (socket index × 8 + equipment slot + 1): the unlock condition that
// opens each socket, its parameter and the smelting currency that opening it costs.
#pragma once

#include "Configs/GemPosition.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GemPositionTable final : public ConfigSingleton<GemPositionTable, GemPosition> {
public:
    ORVEX_CONFIG_TABLE(GemPositionTable)
};

}  // namespace Orvex::Config
