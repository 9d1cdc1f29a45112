// Installs what other areas read of the activity tables: the point activity behind the config
// extensions. Start-up and tests call it once.
#pragma once

namespace Orvex::Config {

struct ActivitySources {
    static void Install();
};

}  // namespace Orvex::Config
