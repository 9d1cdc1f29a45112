// What the black market can offer, by black-market level: sell groups drawn by Prob1, their goods by
// Prob2, and per good one count-and-price option and a discount.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/Goods.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class DiscountTable;

class GoodsTable final : public ConfigSingleton<GoodsTable, Goods> {
public:
    ORVEX_CONFIG_TABLE(GoodsTable)

    // Per level the sum of its groups' Prob1, per group the sum of its goods' Prob2 (a sum past
    // uint32 fails with an OverflowException), per good its prices by count (a count twice fails)
    // and its group's Type.
    void Prepare() override;

    // A new list of the level's groups; a missing level fails (std::out_of_range).
    std::vector<const Sell*> GetSellsByBlackMarketLevel(std::uint32_t level) const;
    // A group drawn by Prob1 (one NextDouble), or null when the level weighs 0.
    const Sell* GetARandomSellType(std::uint32_t level,
                                   Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // A good of the group drawn by Prob2, or null when the group weighs 0.
    const Good* GetARandomGood(const Sell& sell,
                               Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // A group, then a good of it; fails (std::runtime_error) when no group is drawn.
    const Good* GetRandomGoodByBlackMarketLevel(
        std::uint32_t level, Data::RandomSource& random = Data::RandomSource::Flint()) const;

    std::uint32_t ItemType(const Good& good) const;
    // "未能找到数量为<count>的商品<id>的售卖信息！" for a count the good does not offer.
    std::int64_t GetPriceByCount(const Good& good, std::int64_t count) const;
    // One option by NextDouble (std::out_of_range for a good without options), its price, then a
    // discount of the discount table's row 1 (its diamond levels for goods paid in diamonds); the
    // published discount table unless one is given.
    void GetRandomCost(const Good& good, std::int64_t& count, std::int64_t& price,
                       std::int32_t& discount,
                       Data::RandomSource& random = Data::RandomSource::Flint()) const;
    void GetRandomCost(const Good& good, std::int64_t& count, std::int64_t& price,
                       std::int32_t& discount, const DiscountTable& discounts,
                       Data::RandomSource& random = Data::RandomSource::Flint()) const;

private:
    struct GoodCache {
        std::uint32_t ItemType = 0;
        std::unordered_map<std::int64_t, std::int64_t> CostByCount;
    };
    std::unordered_map<std::uint32_t, std::uint32_t> _chanceByLevel;
    std::unordered_map<const Sell*, std::uint32_t> _groupChance;
    std::unordered_map<const Good*, GoodCache> _goods;
};

}  // namespace Orvex::Config
