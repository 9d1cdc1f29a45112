// A set of draw types to draw from: a pool of the draw-pool table, or the New-Year vow's table. The
// draw-type rows a pool prepared know it (ProbInPrecent), and their goods know their draw type.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/DrawProb.pb.h"
#include "data/idle/DrawType.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class IDrawPool {
public:
    virtual ~IDrawPool() = default;

    virtual std::int32_t TotalProb() const = 0;
    // "没有类型为<type>的抽奖配置" (the type's name, or its number) without such a row.
    virtual const OneDrawTypeConfig& GetOneDrawTypeConfig(DrawType type) const = 0;
    // Restricted to specialTypes when it holds any (their Prob summed first, so a missing type fails
    // before drawing; the last listed type when the walk takes none), else over the whole pool (the
    // last row when all weigh 0; a pool without rows fails).
    virtual const OneDrawTypeConfig& RandomDrawType(
        const std::vector<DrawType>& specialTypes,
        Data::RandomSource& random = Data::RandomSource::Flint()) const = 0;

    // The row's Prob of TotalProb as "{0:0%}" ("15%" for 30 of 200).
    std::string ProbInPrecent(const OneDrawTypeConfig& row) const;

    static std::string DrawTypeName(DrawType type);
    [[noreturn]] static void ThrowMissingType(DrawType type);

protected:
    // The rows in walking order, for the unrestricted draw.
    const OneDrawTypeConfig& DrawFrom(const std::vector<const OneDrawTypeConfig*>& rows,
                                      const std::vector<DrawType>& specialTypes,
                                      Data::RandomSource& random) const;
};

// The goods' rules of a draw-type row.
struct DrawTypeRules {
    // Per good the Prob of the last step (in list order) with Count <= drawCount, 0 for an id in
    // exceptList in the supporter types 1, 3 and 5; drawn with a strict walk skipping weight 0; the
    // last good when all weigh 0. No qualifying step, or a row without goods, fails.
    static const DrawRewardConfig& RandomReward(
        const OneDrawTypeConfig& row, std::int32_t drawCount,
        const std::vector<std::uint32_t>& exceptList,
        Data::RandomSource& random = Data::RandomSource::Flint());
    // [MinCount, MaxCount] inclusive; MinCount > MaxCount + 1 fails with the generator's error.
    static std::int32_t RandomCount(const DrawRewardConfig& good,
                                    Data::RandomSource& random = Data::RandomSource::Flint());
    static bool IsSupporterType(std::uint32_t id) { return id == 1 || id == 3 || id == 5; }
};

}  // namespace Orvex::Config
