/*
 * Adapts two combine records to the shared combine rule, passing the first as playing and the
 * second as incoming, so argument order decides what each flag means.
 */
#include "battle/statuses/StatusData.h"

namespace Orvex::Data {

void StatusData::CombineTwo(StatusData& a, StatusData& b) {
    const auto verdict = Config::CombineRule::CombineTwo(
        {a.ID, a.sortType, static_cast<std::int32_t>(a.rejectType), a.Priority},
        {b.ID, b.sortType, static_cast<std::int32_t>(b.rejectType), b.Priority});
    if (!verdict)
        return;
    a.combineResult = verdict->playingStays;
    b.combineResult = verdict->incomingEnters;
}

}  // namespace Orvex::Data
