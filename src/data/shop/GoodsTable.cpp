/*
 * Draws black-market goods in two weighted steps, first a sell group of the level and then a good
 * of that group, and picks a cost option and discount for a good. Prepare sums the weights of both
 * steps and indexes prices by count, so it must run before the draws. Groups and goods are looked
 * up by address, which rules out copies.
 */
#include "data/shop/GoodsTable.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "data/core/ConfigsExtensions.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"
#include "data/shop/DiscountTable.h"
#include "data/shop/Weights.h"

namespace Orvex::Config {

namespace {

// x in [0, 1) times the total, walked with strict unsigned comparisons; null when nothing is taken.
template <class Candidate, class WeightOf>
const Candidate* DrawByWeight(const google::protobuf::RepeatedPtrField<Candidate>& candidates,
                              std::uint32_t total, WeightOf weightOf, Data::RandomSource& random) {
    // With weights 3 and 7 and a random 0.35, r is 3: the first candidate does not take it, r
    // becomes 0 and the second does.
    auto r =
        static_cast<std::uint32_t>(std::floor(random.NextDouble() * static_cast<double>(total)));
    for (const Candidate& candidate : candidates) {
        const std::uint32_t weight = weightOf(candidate);
        if (r < weight)
            return &candidate;
        // Cannot wrap, since r is at least weight here.
        r -= weight;
    }
    // Reached for an empty list or when all weights are 0, as r is then 0 and 0 < 0 fails.
    return nullptr;
}

}  // namespace

void GoodsTable::Prepare() {
    _chanceByLevel.clear();
    _groupChance.clear();
    _goods.clear();
    for (const auto& e : Contents()) {
        std::uint32_t levelTotal = 0;
        for (const Sell& sell : e.value().sell()) {
            levelTotal = Weights::CheckedAdd(levelTotal, sell.prob1());
            std::uint32_t groupTotal = 0;
            for (const Good& good : sell.goods()) {
                groupTotal = Weights::CheckedAdd(groupTotal, good.prob2());
                GoodCache& cache = _goods[&good];
                // Copied from the group, so that ItemType can answer from the good alone.
                cache.ItemType = sell.type();
                // A count given twice for one good fails here, which leaves each count a single
                // price.
                for (const auto& option : good.cost())
                    UniqueKey::Add(cache.CostByCount, option.num(), option.price());
            }
            _groupChance[&sell] = groupTotal;
        }
        _chanceByLevel[e.key()] = levelTotal;
    }
}

std::vector<const Sell*> GoodsTable::GetSellsByBlackMarketLevel(std::uint32_t level) const {
    std::vector<const Sell*> sells;
    for (const Sell& sell : Contents().At(level).sell())
        sells.push_back(&sell);
    return sells;
}

const Sell* GoodsTable::GetARandomSellType(std::uint32_t level, Data::RandomSource& random) const {
    // A level without a row already fails here, before its total is looked up.
    const auto& sells = Contents().At(level).sell();
    return DrawByWeight(
        sells, _chanceByLevel.at(level), [](const Sell& sell) { return sell.prob1(); }, random);
}

const Good* GoodsTable::GetARandomGood(const Sell& sell, Data::RandomSource& random) const {
    return DrawByWeight(
        sell.goods(), PreparedPart(_groupChance, sell, "Goods group"),
        [](const Good& good) { return good.prob2(); }, random);
}

// A good's weight counts only within its group: a group with 20 of 100 and a good with 1 of 4 give
// a chance of 5%.
const Good* GoodsTable::GetRandomGoodByBlackMarketLevel(std::uint32_t level,
                                                        Data::RandomSource& random) const {
    const Sell* sell = GetARandomSellType(level, random);
    // Only a missing group throws; when the group yields no good, the caller gets null.
    if (sell == nullptr)
        throw std::runtime_error("No sell group of black-market level " + std::to_string(level) +
                                 " was drawn");
    return GetARandomGood(*sell, random);
}

std::uint32_t GoodsTable::ItemType(const Good& good) const {
    return PreparedPart(_goods, good, "Goods good").ItemType;
}

std::int64_t GoodsTable::GetPriceByCount(const Good& good, std::int64_t count) const {
    // The match is exact: a count between two options has no price and fails.
    const auto& costs = PreparedPart(_goods, good, "Goods good").CostByCount;
    const auto it = costs.find(count);
    if (it == costs.end()) {
        throw std::runtime_error("未能找到数量为" + std::to_string(count) + "的商品" +
                                 std::to_string(good.itemid()) + "的售卖信息！");
    }
    return it->second;
}

void GoodsTable::GetRandomCost(const Good& good, std::int64_t& count, std::int64_t& price,
                               std::int32_t& discount, Data::RandomSource& random) const {
    // Checked before anything is drawn, so a failure here leaves the random source and the outputs
    // untouched.
    const auto discounts = DiscountTable::Instance();
    if (!discounts)
        throw std::logic_error("Discount is not loaded");
    GetRandomCost(good, count, price, discount, *discounts, random);
}

void GoodsTable::GetRandomCost(const Good& good, std::int64_t& count, std::int64_t& price,
                               std::int32_t& discount, const DiscountTable& discounts,
                               Data::RandomSource& random) const {
    // All options are equally likely: with 4 of them, 0.6 gives 2.4 and thus position 2.
    const auto position = static_cast<std::int64_t>(
        std::floor(random.NextDouble() * static_cast<double>(good.cost_size())));
    // Also catches a good without cost options, where position 0 is not below size 0.
    if (position < 0 || position >= good.cost_size())
        throw std::out_of_range("Index was out of range.");
    count = good.cost(static_cast<int>(position)).num();
    price = GetPriceByCount(good, count);
    // Uses the random source after the option draw, an order that decides the result for a seeded
    // source. If this step throws, count and price are already written.
    discount = discounts.GetDiscountByCost(discounts.Contents().At(DiscountTable::kConfigKey),
                                           good.coin() == ConfigsExtensions::DIAMOND_ID, random);
}

}  // namespace Orvex::Config
