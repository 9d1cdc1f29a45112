/*
 * Reduces each vector of latest flags from CombineLatest to one bool. A result goes out for each
 * combined vector, so the same result can come twice running.
 */
#include "platform/rx/CombineLatest.h"

#include <algorithm>

namespace platform::rx {

Observable<bool> CombineLatestAllFalse(std::vector<Observable<bool>> sources) {
    return CombineLatest(std::move(sources)).Select([](const std::vector<bool>& v) {
        return std::none_of(v.begin(), v.end(), [](bool b) { return b; });
    });
}

Observable<bool> CombineLatestAllTrue(std::vector<Observable<bool>> sources) {
    return CombineLatest(std::move(sources)).Select([](const std::vector<bool>& v) {
        return std::all_of(v.begin(), v.end(), [](bool b) { return b; });
    });
}

}  // namespace platform::rx
