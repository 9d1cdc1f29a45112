// The promotion table: every promotion level with its internal stages (rank cap, job titles, skills
// and buffs held, the abilities and conditions of the promotion out of the stage, supporter cap).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/PromotionConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
class IUnlockConditions;
}  // namespace Orvex::Data

namespace Orvex::Config {

class HeroUpgradeTable;

class PromotionConfigTable final : public ConfigSingleton<PromotionConfigTable, PromotionConfig> {
public:
    ORVEX_CONFIG_TABLE(PromotionConfigTable)

    // Records each level's key and numbers its internal stages from 1, in file order.
    void Prepare() override;

    // The row of level; throws "没有晋升等级为<level>的配置".
    const PromotionStage& GetPromotionConfigByLevel(std::uint32_t level) const;
    double GetMaxExp(std::uint32_t level, std::int32_t index) const {
        return GetMaxExp(GetPromotionConfigByLevel(level), index);
    }
    // The same cap read in the rank table `ranks` (the local server's own tables), so the top
    // bar's "experience full" and the server's experience cap are one rule.
    double GetMaxExp(const HeroUpgradeTable& ranks, std::uint32_t level, std::int32_t index) const;
    // Whether every promotion condition of the character's current internal stage holds, tested in
    // stored order up to the first that fails; no conditions: true.
    bool CanPromotion(const Data::ICharacterData& cData,
                      const Data::IUnlockConditions& conditions) const;

    // PromotionStage operations.
    static std::int32_t GetSafeFloor(const PromotionStage& stage) { return stage.safefloor(); }
    static std::int32_t GetStageCount(const PromotionStage& stage) { return stage.param_size(); }
    // Internal stage index (from 1); otherwise throws "当前晋升等级<level>没有第<index>个小晋升阶段".
    const InternalStage& GetInternalStage(const PromotionStage& stage, std::int32_t index) const;
    // The experience cap of internal stage index: where its BestRank begins in the hero level table;
    // when that fails in any way, the cap of the last internal stage.
    double GetMaxExp(const PromotionStage& stage, std::int32_t index) const;

    // InternalStage.InternalLevel: the stage's position from 1 (0 for a stage of no prepared row).
    std::int32_t InternalLevel(const InternalStage& stage) const;

private:
    std::uint32_t LevelOf(const PromotionStage& stage) const;  // _level
    double MaxExpIn(const HeroUpgradeTable& ranks, std::uint32_t level, const PromotionStage& stage,
                    std::int32_t index) const;

    std::unordered_map<const PromotionStage*, std::uint32_t> levels_;
    std::unordered_map<const InternalStage*, std::int32_t> internalLevels_;
};

}  // namespace Orvex::Config
