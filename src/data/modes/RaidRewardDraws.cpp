/*
 * Draws raid rewards from a difficulty row with a random source supplied by the caller.
 * RandomRewards does the captain's draw, and the public captain functions only reshape its pairs
 * into items, plain pairs or a map merged by id. No state is kept apart from the source, so the
 * order in which numbers are taken from it is part of the result.
 */
#include "data/modes/RaidRewardDraws.h"

#include <limits>
#include <stdexcept>

#include "data/idle/RandomSource.h"

namespace Orvex::Config {

namespace {

Data::ItemProto Item(std::uint32_t id, std::int64_t count) {
    Data::ItemProto item;
    item.set_id(id);
    item.set_count(count);
    return item;
}

}  // namespace

std::int64_t RaidRewardDraws::CountBetween(std::int64_t min, std::int64_t max,
                                           Data::RandomSource& random) {
    // NextLong excludes its upper bound, hence the plus one: a range of 2 to 5 is drawn from 2 up
    // to but not including 6.
    return random.NextLong(min, max == std::numeric_limits<std::int64_t>::max() ? max : max + 1);
}

std::vector<Data::ItemProto> RaidRewardDraws::ChanceDraw(const RewardList& rewards,
                                                         Data::RandomSource& random) {
    std::vector<Data::ItemProto> items;
    for (const RewardInfo& e : rewards) {
        // The draw lies between 0 and 99, so a possibility of 100 always drops and 0 never does.
        // The count is drawn only after a hit, so a miss uses up one draw and a hit two.
        if (random.Next(100) < e.possibility())
            items.push_back(Item(e.itemid(), CountBetween(e.mincount(), e.maxcount(), random)));
    }
    return items;
}

RaidRewardDraws::Pairs RaidRewardDraws::RandomRewards(const DifficultyConfig& row,
                                                      Data::RandomSource& random) {
    const auto& pool = row.randomreward();
    // Moving this below the chance list would give both draws different numbers from the same
    // random sequence.
    const std::int32_t x = random.Next(WeightTotal(pool.begin(), pool.end()));
    Pairs pairs;
    for (const auto& item : ChanceDraw(row.reward(), random))
        pairs.emplace_back(item.id(), item.count());
    // When nothing is picked, the chance items stand alone. A picked entry has a fixed count and
    // may repeat an id that the chance list already gave.
    if (auto picked = PickByWeight(pool.begin(), pool.end(), x); picked != pool.end()) {
        pairs.emplace_back(picked->itemid(), picked->count());
    }
    return pairs;
}

std::vector<Data::ItemProto> RaidRewardDraws::RandomCaptainReward(const DifficultyConfig& row,
                                                                  Data::RandomSource& random) {
    std::vector<Data::ItemProto> items;
    for (const auto& [id, count] : RandomRewards(row, random))
        items.push_back(Item(id, count));
    return items;
}

RaidRewardDraws::Pairs RaidRewardDraws::GetRewards(const DifficultyConfig& row,
                                                   Data::RandomSource& random) {
    return RandomRewards(row, random);
}

platform::OrderedMap<std::uint32_t, std::int64_t> RaidRewardDraws::GetRewardsInDictionary(
    const DifficultyConfig& row, Data::RandomSource& random) {
    platform::OrderedMap<std::uint32_t, std::int64_t> rewards;
    for (const auto& [id, count] : RandomRewards(row, random)) {
        auto [it, added] = rewards.try_emplace(id, 0);
        // New ids start at 0, so first and repeated ids take the same path: counts 5 and 3 for one
        // id become 8. The unsigned sum wraps instead of overflowing.
        it.value() = static_cast<std::int64_t>(static_cast<std::uint64_t>(it->second) +
                                               static_cast<std::uint64_t>(count));
    }
    return rewards;
}

void RaidRewardDraws::ModifyReward(std::int32_t count, std::vector<Data::ItemProto>* current,
                                   const RewardList& pool, Data::RandomSource& random) {
    // The size is compared as a signed number, so a negative count is already met and does not
    // turn into a huge unsigned one.
    if (current == nullptr || static_cast<std::int64_t>(current->size()) >= count)
        return;
    // Pointers into pool, filtered only against the ids held at the start; two pool entries that
    // share an id both stay candidates.
    std::vector<const RewardInfo*> left;
    for (const RewardInfo& e : pool) {
        bool held = false;
        for (const auto& item : *current)
            held = held || item.id() == e.itemid();
        if (!held)
            left.push_back(&e);
    }
    while (static_cast<std::int64_t>(current->size()) < count) {
        // The total is taken anew in each round because left shrinks, and it must cover the same
        // range as the pick.
        const auto picked = PickByWeight(left.begin(), left.end(),
                                         random.Next(WeightTotal(left.begin(), left.end())));
        if (picked == left.end())
            throw std::runtime_error("随机错误");
        current->push_back(Item((*picked)->itemid(), CountBetween((*picked)->mincount(),
                                                                  (*picked)->maxcount(), random)));
        // Erasing comes last because it invalidates picked; it also keeps the entry from being
        // drawn again.
        left.erase(picked);
    }
}

}  // namespace Orvex::Config
