// The sample supporters' drawings for the screens, registered by path:
//   "PrefabsForUI/support_<id>"       the full drawing, a SupporterAnchor on its root
//   "PrefabsForUI/support_<id>_Card"  the card's figure
// for the ids the sample world's supporters draw (1001 to 1008).
#pragma once

namespace Orvex::Supporters {

// Registers the drawings once; later calls leave them.
void RegisterSupporterDrawings();

}  // namespace Orvex::Supporters
