// The login step's reload of every config table, on the main thread and spread over frames: after the
// table of index i it releases unused engine assets when i % 30 == 0, and when i % 5 == 0 sets the
// loading progress to 0.2 + 0.3 * i / count and pauses 50 ms of the loop's real clock. Then the shared
// translation hook goes to every table that loaded. The instances a reload replaces are dropped at
// the start of the next frame (a holder of one keeps it as ever).
#pragma once

#include <vector>

#include "data/config_pipeline/ConfigRegistry.h"
#include "data/config_pipeline/ConfigReloadHooks.h"
#include "platform/engine/Task.h"

namespace Orvex::Config {

class ConfigLoginReload {
public:
    // Answers true when every step ran. An error skips the rest, is logged as "InitCfg thread error."
    // followed by the error, and answers false: tables not reached keep their instances, hooks set at an
    // earlier login stay. The login step decides what a false answer means.
    static platform::Task<bool> Run(ConfigReloadHooks hooks);
    static platform::Task<bool> Run(ConfigReloadHooks hooks, std::vector<ConfigTableEntry> tables);
};

}  // namespace Orvex::Config
