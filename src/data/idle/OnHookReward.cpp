/*
 * Adds two idle rewards field by field, with both optional lists going through one concatenating
 * helper.
 */
#include "data/idle/OnHookReward.h"

#include "platform/base/IntMath.h"

namespace Orvex::Data {
namespace {

template <class T>
std::optional<std::vector<T>> Joined(const std::optional<std::vector<T>>& a,
                                     const std::optional<std::vector<T>>& b) {
    // Absent and empty stay distinct: absent plus an empty list gives a present, empty list, and
    // only two absent lists give an absent one.
    if (!b)
        return a;
    if (!a)
        return b;
    std::vector<T> joined = *a;
    joined.insert(joined.end(), b->begin(), b->end());
    return joined;
}

}  // namespace

OnHookReward operator+(const OnHookReward& r1, const OnHookReward& r2) {
    OnHookReward sum;
    sum.gold = platform::IntMath::WrapAdd(r1.gold, r2.gold);
    sum.exp = r1.exp + r2.exp;
    sum.equips = Joined(r1.equips, r2.equips);
    sum.items = Joined(r1.items, r2.items);
    sum.supporterExp = r1.supporterExp + r2.supporterExp;
    return sum;
}

}  // namespace Orvex::Data
