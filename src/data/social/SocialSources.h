// Installs what other areas read of the guild tables: the guild skills of a guild level for combat
// power, and the guild boss keys for the guild boss cap. Start-up calls Install once.
#pragma once

namespace Orvex::Config {

struct SocialSources {
    static void Install();
};

}  // namespace Orvex::Config
