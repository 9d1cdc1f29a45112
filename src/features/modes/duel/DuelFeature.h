// The duel area's installation: the "DuelMenu" resource, the result screen's duel panel, and the
// duel mode's refresh of the open duel menu after each duel.
#pragma once

namespace Orvex::Duel {

struct DuelFeature {
    static void Install();
    // The open duel menu back on its duel tab, its ranking reloaded when asked; nothing without it.
    static void RefreshOpenMenu(bool reloadRanking);
};

}  // namespace Orvex::Duel
