/*
 * Decides whether a blessing drops, which rank bucket applies and which part comes out of it.
 * Prepare sums each bucket's weights once, and RandomReward rolls against that sum. The sums are
 * keyed by bucket address, so buckets must come from this table's own rows.
 */
#include "data/gear/BlessDropConfigTable.h"

#include <stdexcept>

namespace Orvex::Config {

void BlessDropConfigTable::Prepare() {
    _totalProb.clear();
    for (const auto& e : Contents()) {
        for (const Bucket& bucket : e.value().param()) {
            std::int32_t total = 0;
            for (const auto& part : bucket.blesspart()) {
                if (__builtin_add_overflow(total, part.prob(), &total)) {
                    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
                }
            }
            _totalProb[&bucket] = total;
        }
    }
}

bool BlessDropConfigTable::CanDrop(const OneBlessDrop& row, Data::RandomSource& random) {
    // With droppossibility 30, a roll of 29 drops and a roll of 30 does not.
    return random.Next(100) < row.droppossibility();
}

const BlessDropConfigTable::Bucket& BlessDropConfigTable::GetDropInfoByRank(const OneBlessDrop& row,
                                                                            std::uint32_t rank) {
    if (row.param_size() == 0)
        throw std::out_of_range("blessing drop: the row has no rank bucket");
    if (rank <= row.param(0).droprank())
        return row.param(0);
    // The last bucket in list order whose droprank is not above rank wins, so the list is expected
    // in ascending order: with 1, 10 and 20, rank 15 takes the bucket of 10.
    const Bucket* found = &row.param(0);
    for (const Bucket& bucket : row.param()) {
        if (bucket.droprank() <= rank)
            found = &bucket;
    }
    return *found;
}

std::int32_t BlessDropConfigTable::TotalProb(const Bucket& bucket) const {
    auto it = _totalProb.find(&bucket);
    return it == _totalProb.end() ? 0 : it->second;
}

std::uint32_t BlessDropConfigTable::RandomReward(const Bucket& bucket,
                                                 Data::RandomSource& random) const {
    std::int32_t roll = random.Next(TotalProb(bucket));
    // Walks the weights by subtraction: with 20, 30 and 50, a roll of 35 passes the first part,
    // becomes 15 and picks the second.
    for (const auto& part : bucket.blesspart()) {
        if (roll < part.prob())
            return part.part();
        roll -= part.prob();
    }
    // Reached when no weight took the roll, for instance when all are 0; the first part then
    // stands in, if there is one.
    if (bucket.blesspart_size() == 0)
        throw std::out_of_range("blessing drop: the bucket has no part");
    return bucket.blesspart(0).part();
}

}  // namespace Orvex::Config
