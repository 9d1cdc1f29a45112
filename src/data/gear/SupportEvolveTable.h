// The supporter evolution table: per supporter the evolution steps, each with the rank it requires
// and the items it costs; from them the rank cap of an evolution level and the highest level worth
// reaching under the player's own supporter rank cap.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Supportevolve.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class PromotionConfigTable;
class SupportTable;
class SupportUpgradeTable;

class SupportEvolveTable final : public ConfigSingleton<SupportEvolveTable, SupportEvolve> {
public:
    ORVEX_CONFIG_TABLE(SupportEvolveTable)

    using Costs = google::protobuf::RepeatedPtrField<ItemInfo>;

    // Notes every row's supporter id; a row without steps is valid.
    void Prepare() override;

    // Throws "没有ID为<id>的进阶配置".
    const OneLevelSupporterEvolve& GetSupporterEvolveConfigByID(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的进阶配置");
    }

    // Row operations.
    std::uint32_t ID(
        const OneLevelSupporterEvolve& row) const;  // 0 for a row this table did not prepare
    // Rank 1 below level 2; else the Rank of step level - 2, the last step serving every higher level.
    // A row without steps fails with std::out_of_range from level 2 on.
    static std::uint32_t GetRankRequirementByLevel(const OneLevelSupporterEvolve& row,
                                                   std::uint32_t level);
    // The requirement of the next level up to the last step; at or beyond the last level the top rank
    // of the supporter's quality (supporter and experience tables).
    // The published tables answer unless given.
    std::uint32_t GetMaxRankByLevel(const OneLevelSupporterEvolve& row, std::uint32_t level) const;
    std::uint32_t GetMaxRankByLevel(const OneLevelSupporterEvolve& row, std::uint32_t level,
                                    const SupportTable& supporters,
                                    const SupportUpgradeTable& upgrade) const;
    // 1 + the first step whose Rank reaches the player's supporter rank cap; steps + 1 when none does.
    static std::uint32_t GetMaxLevel(const OneLevelSupporterEvolve& row,
                                     const Data::ICharacterData& character);
    static std::uint32_t GetMaxLevel(const OneLevelSupporterEvolve& row,
                                     const Data::ICharacterData& character,
                                     const SupportUpgradeTable& upgrade,
                                     const PromotionConfigTable& promotion);
    // Levels 0 and 1 cost nothing (an empty list); beyond the last level: null; else the step's Cost.
    static const Costs* GetCostRequirementByLevel(const OneLevelSupporterEvolve& row,
                                                  std::uint32_t level);

private:
    std::unordered_map<const OneLevelSupporterEvolve*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
