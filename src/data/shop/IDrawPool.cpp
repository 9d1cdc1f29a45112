/*
 * Draws by integer weight: a draw-type row from a pool, a good from that row, and a count for the
 * good, each step taking one Next call of the given random source. Both weighted walks roll below
 * a total and subtract weights until the roll falls under the current one. The pool supplies its
 * total and its lookup by type through virtual methods, while the goods' rules are static and need
 * just the row. Totals summed here go through Weights::CheckedAdd.
 */
#include "data/shop/IDrawPool.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/shop/Weights.h"

namespace Orvex::Config {

std::string IDrawPool::DrawTypeName(DrawType type) {
    switch (type) {
// The enumerator's spelling becomes the text, so renaming one changes the error messages built
// from it.
#define ORVEX_DRAW_TYPE_NAME(n) \
    case DrawType::n:           \
        return #n;
        ORVEX_DRAW_TYPE_NAME(LegendarySupporter)
        ORVEX_DRAW_TYPE_NAME(MeltPoint)
        ORVEX_DRAW_TYPE_NAME(EpicSupporter)
        ORVEX_DRAW_TYPE_NAME(BuildMaterial)
        ORVEX_DRAW_TYPE_NAME(RareSupporter)
        ORVEX_DRAW_TYPE_NAME(SmallExpPotion)
        ORVEX_DRAW_TYPE_NAME(ArtifactMaterial)
        ORVEX_DRAW_TYPE_NAME(ElementEssense)
        ORVEX_DRAW_TYPE_NAME(Page)
        ORVEX_DRAW_TYPE_NAME(MiddleExpPotion)
        ORVEX_DRAW_TYPE_NAME(BigExpPotion)
        ORVEX_DRAW_TYPE_NAME(SpecialSupporter)
#undef ORVEX_DRAW_TYPE_NAME
    }
    // The switch has no default: a value outside the listed names leaves it and is given as its
    // number.
    return std::to_string(static_cast<std::int32_t>(type));
}

void IDrawPool::ThrowMissingType(DrawType type) {
    throw std::runtime_error("没有类型为" + DrawTypeName(type) + "的抽奖配置");
}

std::string IDrawPool::ProbInPrecent(const OneDrawTypeConfig& row) const {
    // Both operands are cast before dividing; an integer division would give 0 for a row below the
    // total.
    const float share = static_cast<float>(row.prob()) / static_cast<float>(TotalProb());
    return std::to_string(static_cast<long long>(std::nearbyint(share * 100.0f))) + "%";
}

const OneDrawTypeConfig& IDrawPool::DrawFrom(const std::vector<const OneDrawTypeConfig*>& rows,
                                             const std::vector<DrawType>& specialTypes,
                                             Data::RandomSource& random) const {
    if (!specialTypes.empty()) {
        std::int32_t total = 0;
        // A type listed twice is summed and walked twice, which doubles its chance.
        for (DrawType type : specialTypes)
            total = Weights::CheckedAdd(total, GetOneDrawTypeConfig(type).prob());
        std::int32_t r = random.Next(total);
        for (DrawType type : specialTypes) {
            const OneDrawTypeConfig& row = GetOneDrawTypeConfig(type);
            // Weights 30 and 10 total 40: a roll of 35 passes the first, leaving 5, and 5 < 10
            // takes the second. The strict comparison passes over weight 0 even at a roll of 0.
            if (r < row.prob())
                return row;
            r -= row.prob();
        }
        return GetOneDrawTypeConfig(specialTypes.back());
    }
    // TotalProb has to equal the sum over these rows; any excess would fall to the last row.
    std::int32_t r = random.Next(TotalProb());
    for (const OneDrawTypeConfig* row : rows) {
        if (r < row->prob())
            return *row;
        r -= row->prob();
    }
    if (rows.empty())
        throw std::invalid_argument("Sequence contains no elements");
    return *rows.back();
}

const DrawRewardConfig& DrawTypeRules::RandomReward(const OneDrawTypeConfig& row,
                                                    std::int32_t drawCount,
                                                    const std::vector<std::uint32_t>& exceptList,
                                                    Data::RandomSource& random) {
    const bool supporters = IsSupporterType(row.id());
    // Weights of at most a few hundred goods: kept on the stack of the call.
    constexpr int kInline = 256;
    std::int32_t inlineWeights[kInline];
    std::vector<std::int32_t> heapWeights;
    std::int32_t* weights = inlineWeights;
    // heapWeights is declared outside this block because weights may point into its buffer until
    // the walk ends.
    if (row.goods_size() > kInline) {
        heapWeights.resize(static_cast<std::size_t>(row.goods_size()));
        weights = heapWeights.data();
    }
    std::int32_t total = 0;
    for (int i = 0; i < row.goods_size(); ++i) {
        const DrawRewardConfig& good = row.goods(i);
        const DrawPossibility* step = nullptr;
        // There is no break, so list order decides: with steps 0, 10, 50 and a drawCount of 20 the
        // step 10 wins, while the order 10, 0 would give step 0.
        for (const DrawPossibility& s : good.probcount()) {
            if (s.count() <= drawCount)
                step = &s;
        }
        // Tested before the exception, so an excepted good without a qualifying step fails too.
        if (step == nullptr)
            throw std::invalid_argument("Sequence contains no matching element");
        const bool excepted = supporters && std::find(exceptList.begin(), exceptList.end(),
                                                      good.id()) != exceptList.end();
        weights[i] = excepted ? 0 : step->prob();
        total = Weights::CheckedAdd(total, weights[i]);
    }
    std::int32_t r = random.Next(total);
    for (int i = 0; i < row.goods_size(); ++i) {
        if (weights[i] == 0)
            continue;
        if (r < weights[i])
            return row.goods(i);
        r -= weights[i];
    }
    if (row.goods_size() == 0)
        throw std::out_of_range("Index was out of range.");
    return row.goods(row.goods_size() - 1);
}

std::int32_t DrawTypeRules::RandomCount(const DrawRewardConfig& good, Data::RandomSource& random) {
    // Next excludes its upper bound: counts 2 to 5 ask for Next(2, 6).
    return random.Next(good.mincount(), good.maxcount() + 1);
}

}  // namespace Orvex::Config
