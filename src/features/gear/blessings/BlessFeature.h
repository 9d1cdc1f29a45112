// BlessFeature: installs what the blessing suits give other areas: the "BlessSuitMenu" template and
// the follow-ups of its menu routes ("ShowBlessSuitShop", "Forge"). The executable and the tests
// call Install.
#pragma once

namespace Orvex::Blessings::BlessFeature {

void Install();

}  // namespace Orvex::Blessings::BlessFeature
