/*
 * Works out rebirth figures from the rebirth and stage tables passed in, keeping no state of its
 * own. The two floor calculations start from the rebirth level's row and differ in how they treat
 * a level without one. The reward walks the stage rows below a floor and scales their sum by that
 * floor's own multiple.
 */
#include "data/idle/TowerRebirthRules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/idle/TowerRebirthSkillTable.h"
#include "data/idle/TowerStageTable.h"

namespace Orvex::Config {
namespace {

const OneTowerStage& StageOrThrow(const TowerStageTable& stages, std::uint32_t floor) {
    const OneTowerStage* row = stages.GetStageByFloor(floor);
    if (row == nullptr)
        throw std::runtime_error("没有第" + std::to_string(floor) + "层的配置");
    return *row;
}

}  // namespace

std::uint32_t TowerRebirthRules::TargetFloor(std::uint32_t rebirthLevel,
                                             const TowerRebirthSkillTable& rebirths,
                                             const TowerStageTable& stages) {
    // A start floor of 50 gives 80, or 70 when the top floor is 70.
    if (const OneLevelRebirthConfig* row = rebirths.GetConfigByLevel(rebirthLevel))
        return std::min(row->startfloor() + FloorNext, stages.MaxFloor());
    // Returns on the first pass, so the throw below is reached only by an empty table. Neither the
    // 30 floors nor the cap applies to this fallback.
    for (const auto& e : rebirths.Contents())
        return e.value().startfloor();
    throw std::runtime_error("重生配置为空");
}

std::uint32_t TowerRebirthRules::RestartFloor(std::uint32_t rebirthLevel,
                                              const TowerRebirthSkillTable& rebirths) {
    if (rebirthLevel == 0)
        return 1;
    const OneLevelRebirthConfig* row = rebirths.GetConfigByLevel(rebirthLevel);
    if (row == nullptr)
        throw std::runtime_error("没有等级为" + std::to_string(rebirthLevel) + "的重生配置");
    return row->startfloor();
}

float TowerRebirthRules::RebirthReward(std::uint32_t floor, const TowerStageTable& stages) {
    // Looked up before the sum, so an absent floor, or an empty table, throws here.
    const float multiple = StageOrThrow(stages, floor).rewardmultiple();
    std::uint32_t first = 0;
    for (const auto& e : stages.Contents()) {
        first = e.value().floor();
        break;
    }
    double sum = 0;
    // With a first floor of 1 and a floor of 4, floors 1, 2 and 3 are summed and floor 4 gives
    // only the multiple. A gap in between throws, and the first floor itself yields 0.
    for (std::uint32_t f = first; f < floor; ++f)
        sum += StageOrThrow(stages, f).bossreward();
    return static_cast<float>(sum) * multiple;
}

}  // namespace Orvex::Config
