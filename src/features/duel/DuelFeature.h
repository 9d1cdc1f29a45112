// The duel area's installation: the result screen's duel panel.
#pragma once

namespace Orvex::Duel {

struct DuelFeature {
    static void Install();
};

}  // namespace Orvex::Duel
