/*
 * Resolves a kill count to a bonus row through Find, which reports a miss as null; the two public
 * look-ups differ in turning that null into an exception or a reward of 0. Prepare must run first,
 * since it records the largest key and the row addresses GetID recognises.
 */
#include "data/idle/SuccessiveKillingConfigTable.h"

#include <algorithm>
#include <stdexcept>

namespace Orvex::Config {

void SuccessiveKillingConfigTable::Prepare() {
    for (const auto& e : Contents()) {
        _id[&e.value()] = e.key();
        _max = std::max(_max.value_or(e.key()), e.key());
    }
}

const OneSuccessKillingConfig* SuccessiveKillingConfigTable::Find(std::int32_t count) const {
    if (const auto* e = Contents().Find(static_cast<std::uint32_t>(count)))
        return &e->value();
    // With keys 2, 5 and 10, count 7 gives null and 12 goes on to row 10. The sign is tested
    // before the cast, which would turn -1 into 4294967295 and rank it above the largest key.
    if (count < 0 || !_max || static_cast<std::uint32_t>(count) <= *_max)
        return nullptr;
    return &Contents().At(*_max);
}

const OneSuccessKillingConfig& SuccessiveKillingConfigTable::GetConfigBySuccessiveKillingCount(
    std::int32_t count) const {
    const OneSuccessKillingConfig* row = Find(count);
    if (row == nullptr)
        ThrowMissing(count, "没有连杀数量为", "的配置");
    return *row;
}

std::int64_t SuccessiveKillingConfigTable::GetRewardBySuccessiveKillingCount(
    std::int32_t count) const {
    const OneSuccessKillingConfig* row = Find(count);
    return row == nullptr ? 0 : row->itemcount();
}

std::uint32_t SuccessiveKillingConfigTable::GetID(const OneSuccessKillingConfig& row) const {
    auto it = _id.find(&row);
    if (it == _id.end())
        throw std::logic_error("the kill-streak row is not one of the table's prepared rows");
    return it->second;
}

}  // namespace Orvex::Config
