// Installs the answers of the stage, boss-fight and trial tables into SystemLimitSources, for the
// caps that fall back to them; start-up calls Install once.
#pragma once

namespace Orvex::Config {

struct ModeLimitSources {
    static void Install();
};

}  // namespace Orvex::Config
