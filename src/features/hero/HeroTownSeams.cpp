/*
 * Keeps one shared set of town callbacks, created empty on first use; calling an empty one throws
 * std::bad_function_call.
 */
#include "features/hero/HeroTownSeams.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Hero {

HeroTownSeams& HeroTownSeams::Current() {
    static HeroTownSeams seams;
    return seams;
}

ORVEX_SEAM_SLOTS(HeroTownSeams, HeroTownSeams::Current(),
                 ("hub", RefreshBuildingPage, OpenBuilding));

}  // namespace Orvex::Hero
