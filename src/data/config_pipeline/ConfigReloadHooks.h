// What the login reload of the config tables calls around the tables: the loading screen's progress,
// the engine's release of unused assets and the translation hook it hands to every table.
#pragma once

#include <functional>

#include "data/config_pipeline/IConfig.h"

namespace Orvex::Config {

struct ConfigReloadHooks {
    std::function<void(float)> SetProgress;     // the loading screen's progress
    std::function<void()> ReleaseUnusedAssets;  // the engine's release of assets no longer in use
    TranslationFunc Translation;                // the localization package's term translation
};

}  // namespace Orvex::Config
