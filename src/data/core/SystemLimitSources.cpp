/*
 * Names seven fallback slots for the seam registry, each with the area that is to fill it. The
 * slots themselves are the static functions of the header and hold nothing until that area assigns
 * them, so a reader has to test a slot before calling it.
 */
#include "data/core/SystemLimitSources.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Config {

ORVEX_SEAM_SLOT("SystemLimitSources.StageKeys", "data/modes", SystemLimitSources::StageKeys);
ORVEX_SEAM_SLOT("SystemLimitSources.BuildingLevels", "data/progression",
                SystemLimitSources::BuildingLevels);
ORVEX_SEAM_SLOT("SystemLimitSources.GodWordsLimitKeys", "data/gear",
                SystemLimitSources::GodWordsLimitKeys);
ORVEX_SEAM_SLOT("SystemLimitSources.BossFightKeys", "data/modes",
                SystemLimitSources::BossFightKeys);
ORVEX_SEAM_SLOT("SystemLimitSources.GuildBossKeys", "data/social",
                SystemLimitSources::GuildBossKeys);
ORVEX_SEAM_SLOT("SystemLimitSources.TrialKeys", "data/modes", SystemLimitSources::TrialKeys);
ORVEX_SEAM_SLOT("SystemLimitSources.TrialMaxFloor", "data/modes",
                SystemLimitSources::TrialMaxFloor);

}  // namespace Orvex::Config
