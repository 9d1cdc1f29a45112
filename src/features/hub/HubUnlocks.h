// The unlock tests of the hub's buttons: a locked system answers with the description of its first
// unlock condition.
#pragma once

#include <optional>
#include <string>

#include "data/progression/SystemUnlockType.h"
#include "features/hub/BuildingType.h"

namespace Orvex::Hub {

// The description of the first unlock condition of `type`; empty when it has none. Throws what the
// configuration look-up throws.
std::string FirstUnlockDescription(Config::SystemUnlockType type);
bool IsUnlocked(Config::SystemUnlockType type);
// The floating text of a locked building; none when it opens.
std::optional<std::string> LockedBuildingText(BuildingType type);

}  // namespace Orvex::Hub
