// The unlock tests of the hub's buttons: a locked system answers with the description of its first
// unlock condition.
#pragma once

#include <optional>
#include <string>

#include "data/progression/SystemUnlockType.h"
#include "features/progression/hub/BuildingType.h"

namespace Orvex::Hub {

bool IsUnlocked(Config::SystemUnlockType type);
// The floating text of a locked building; none when it opens.
std::optional<std::string> LockedBuildingText(BuildingType type);

}  // namespace Orvex::Hub
