/*
 * Holds the raid makers in one static object, empty until installed.
 */
#include "battle/flow/RaidManagers.h"

namespace Orvex::Data {

RaidManagerSeams& RaidManagerSeams::Current() {
    static RaidManagerSeams seams;
    return seams;
}

void RaidManagerSeams::Reset() {
    Current() = {};
}

}  // namespace Orvex::Data
