// The default matching combat power: one row per promotion level, each listing the recommended
// combat power per character level within it. Only exact levels match.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/BattleRequirement.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BattleRequirementTable final
    : public ConfigSingleton<BattleRequirementTable, BattleRequirement> {
public:
    ORVEX_CONFIG_TABLE(BattleRequirementTable)

    // Per row its key and its Level -> RecommandBattlePoint index; a Level twice in a row fails.
    void Prepare() override;

    // "没有晋升等级为<level>的配置" for a promotion level without a row.
    const OneLevelBattleRequirement& GetBattleRequirementConfigByLevel(std::uint32_t level) const {
        return RowOrThrow(level, "没有晋升等级为", "的配置");
    }
    // The row's promotion level (its key).
    std::uint32_t GetLevel(const OneLevelBattleRequirement& row) const { return Cache(row).Level; }
    // The entry of exactly currentLevel; "没有晋升等级为{0}, 人物等级为{1}的默认匹配战力配置" without one.
    std::uint32_t GetBattlePoint(const OneLevelBattleRequirement& row,
                                 std::uint32_t currentLevel) const;

private:
    struct RowCache {
        std::uint32_t Level = 0;
        std::unordered_map<std::uint32_t, std::uint32_t> BattlePoints;
    };
    const RowCache& Cache(const OneLevelBattleRequirement& row) const;

    std::unordered_map<const OneLevelBattleRequirement*, RowCache> _rows;
};

}  // namespace Orvex::Config
