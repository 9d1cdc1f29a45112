#include "battle/hud/HudFrameSeams.h"

namespace Orvex::Data {

HudFrameSeams& HudFrameSeams::Current() {
    static HudFrameSeams seams;
    return seams;
}

void HudFrameSeams::Reset() {
    Current() = {};
}

}  // namespace Orvex::Data
