/*
 * Holds the one shared set of hub callbacks and registers its slots; Reset empties all members at
 * once.
 */
#include "battle/hud/HudFrameSeams.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Data {

HudFrameSeams& HudFrameSeams::Current() {
    static HudFrameSeams seams;
    return seams;
}

void HudFrameSeams::Reset() {
    Current() = {};
}

ORVEX_SEAM_SLOTS(HudFrameSeams, HudFrameSeams::Current(), ("hub", Build, ResetFrame, Lend));

}  // namespace Orvex::Data
