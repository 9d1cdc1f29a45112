// The building table: each building's level rows (cost, unlock conditions, upgrade time, production),
// the building caps, translated texts, and the count of produced units waiting for collection.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "Configs/Building.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {
class IBuildingData;
}

namespace Orvex::Config {

class BuildingTable final : public ConfigSingleton<BuildingTable, Building> {
public:
    ORVEX_CONFIG_TABLE(BuildingTable)

    using LevelRow = OneBuilding::OneLevelBuilding;

    static constexpr std::uint32_t BLACK_MARKET_ID = 1;
    static constexpr std::uint32_t SMITHY_ID = 2;
    static constexpr std::uint32_t MAIN_CASTLE_ID = 3;
    static constexpr std::uint32_t TAVERN_ID = 4;
    static constexpr std::uint32_t LIBRARY_ID = 5;
    static constexpr std::uint32_t VAULT_ID = 6;
    static constexpr std::uint32_t SHOP_ID = 7;

    // Gives every building its id and its level map; a repeated level or a cost item named twice in
    // one level fails with the duplicate-key error.
    void Prepare() override;

    // The row of a building; "没有ID为<id>的建筑配置。" when missing.
    const OneBuilding& GetBuildingConfigByID(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的建筑配置。");
    }

    // Row operations.
    std::uint32_t BuildingId(
        const OneBuilding& row) const;  // 0 for a row this table did not prepare
    // "Id为<id>的建筑没有等级为<level>的配置信息。" when the building has no row for the level.
    const LevelRow& GetOneBuildingConfigByItsLevel(const OneBuilding& row,
                                                   std::uint32_t level) const;
    // The level cap of the building: the system limits, no higher than its highest row.
    std::uint32_t GetMaxLevel(const OneBuilding& row) const;
    std::string GetName(const OneBuilding& row) const { return GetTranslation(row.name()); }
    std::string GetMaxLevelDescription(const OneBuilding& row) const {
        return GetTranslation(row.maxdes());
    }
    // Item id to number of the level's upgrade cost; empty for a row without costs.
    const std::map<std::uint32_t, std::int64_t>& GetCosts(const LevelRow& level) const;

    // The produced units waiting for collection at `now`; `rewardTime` is always written: the instant
    // up to which those units account for production. A level row the count needs and lacks throws
    // the level error. A current level that produces nothing per hour answers 0 with `now`.
    std::int32_t GetRewardCount(const OneBuilding& row, platform::DateTime now,
                                const Data::IBuildingData& building,
                                platform::DateTime& rewardTime) const;

    // The storage of a level row after `expansions` bought expansions, truncated after the
    // single-precision product.
    static std::int32_t Capacity(const LevelRow& level, std::int32_t expansions);

private:
    struct Prepared {
        std::uint32_t Id = 0;
        std::map<std::uint32_t, const LevelRow*> Levels;
    };
    std::unordered_map<const OneBuilding*, Prepared> _prepared;
    std::unordered_map<const LevelRow*, std::map<std::uint32_t, std::int64_t>> _cachedCosts;
};

}  // namespace Orvex::Config
