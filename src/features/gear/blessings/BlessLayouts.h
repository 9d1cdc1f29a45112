// BlessLayouts: the blessing suit templates built in code: "BlessSuitMenu" with its graphs (one per
// blessing of the table that has graph art), sockets, set-bonus lines, piece list, shop and
// conversion panels.
#pragma once

namespace Orvex::Blessings::BlessLayouts {

// Registers the menu template (the executable and tests call it).
void RegisterAll();

}  // namespace Orvex::Blessings::BlessLayouts
