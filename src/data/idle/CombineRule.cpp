/*
 * Decides which of two competing records survives, switching on the playing record's reject type
 * and then weighing the newcomer's; it keeps no state and leaves carrying out the verdict to the
 * caller.
 */
#include "data/idle/CombineRule.h"

namespace Orvex::Config {

std::optional<CombineRule::Verdict> CombineRule::CombineTwo(const Record& playing,
                                                            const Record& incoming) {
    const bool incomingAll =
        incoming.rejectType == static_cast<std::int32_t>(RejectType::PriorityAll);
    switch (static_cast<RejectType>(playing.rejectType)) {
        case RejectType::PriorityNo:
            if (incomingAll || incoming.ID == playing.ID)
                return Verdict{false, true};
            return Verdict{true, true};
        case RejectType::PriorityAll:
            // Against a playing priority of 5, a PriorityAll newcomer with 5 replaces it and one
            // with 4 is turned away, as is any other reject type whatever its priority.
            if (incomingAll && incoming.Priority >= playing.Priority)
                return Verdict{false, true};
            return Verdict{true, false};
        case RejectType::PriorityType:
            if (incomingAll)
                return Verdict{false, true};
            if (incoming.rejectType == static_cast<std::int32_t>(RejectType::PriorityType) &&
                incoming.sortType == playing.sortType) {
                // Exactly one survives: playing 5 against incoming 3 stays alone, while 3 against
                // 5 or 5 against 5 gives way.
                return Verdict{playing.Priority > incoming.Priority,
                               incoming.Priority >= playing.Priority};
            }
            return Verdict{true, true};
    }
    return std::nullopt;
}

}  // namespace Orvex::Config
