// GodWordFeature: installs what the god words give other areas: their menu templates and the
// supporter card's activation request. The executable and the tests call Install.
#pragma once

namespace Orvex::GodWords::GodWordFeature {

void Install();

}  // namespace Orvex::GodWords::GodWordFeature
