// The gem table: every gem kind by its item id, with the rows grouped by type, by type and level
// and by level, and the ids of the gems at or above each level.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/Gem.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class GemTable final : public ConfigSingleton<GemTable, Gem> {
public:
    ORVEX_CONFIG_TABLE(GemTable)

    using Rows = std::vector<const OneGem*>;
    using Ids = std::vector<std::uint32_t>;

    // Builds the caches in table order; a (type, level) pair twice, or an empty table, fails.
    void Prepare() override;

    // Throws "无法找到id为<id>的宝石配置信息".
    const OneGem& GetGemById(std::uint32_t id) const {
        return RowOrThrow(id, "无法找到id为", "的宝石配置信息");
    }
    // The rows of type in table order; throws "无法找到对应类型的宝石配置信息".
    const Rows& GetGemConfigByType(std::uint32_t type) const;
    // Throws "无法找到对应的宝石配置信息".
    const OneGem& GetOneGemByTypeAndLevel(std::uint32_t type, std::uint32_t level) const;
    // The keys of the rows of at least (exactly) that level in table order, or an empty list.
    const Ids& GetGemsIdBeyondLevel(std::uint32_t level) const;
    const Ids& GetGemsIdByLevel(std::uint32_t level) const;
    // The largest key of the last prepared gem table (one value for the whole class).
    static std::uint32_t MaxId() { return _maxId; }
    // The gem level cap (system limits, else the largest Level of the published gem table, else 1).
    static std::uint32_t MaxLevel();
    // The level and count that num level-1 gems make merged by threes while the level stays within
    // MaxLevel: (MaxLevel, 0) for no gems when the cap is 2 or more, (1, num) when it is below 2.
    static std::pair<std::uint32_t, std::int64_t> CalculateGemLevelAndCount(std::int64_t num);
    // How many level-1 gems num gems of level are worth: num × 3^(level − 1), wrapping as int32.
    static std::int32_t CalculateGemLevelAndCount(std::int32_t num, std::uint32_t level);

    // Row operations.
    std::uint32_t Id(const OneGem& row) const;  // 0 for a row this table did not prepare
    static std::uint32_t GetLevel(const OneGem& row) { return row.level(); }
    static std::uint32_t GetGemType(const OneGem& row) { return row.type(); }
    static std::int32_t GetCost(const OneGem& row) { return row.cost(); }
    // A new list of Param.
    static std::vector<std::int32_t> GetAttributesId(const OneGem& row) {
        return std::vector<std::int32_t>(row.param().begin(), row.param().end());
    }

private:
    static std::int64_t TypeLevelKey(std::uint32_t type, std::uint32_t level) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(type) << 32) + level);
    }

    std::unordered_map<std::uint32_t, Rows> _typeGemCache;
    std::unordered_map<std::int64_t, const OneGem*> _typeLevelGemCache;
    std::unordered_map<std::uint32_t, Ids> _beyondLevelIdCache;
    platform::OrderedMap<std::uint32_t, Ids> _levelIdCache;
    std::unordered_map<const OneGem*, std::uint32_t> ids_;
    static inline std::uint32_t _maxId = 0;  // main thread
};

}  // namespace Orvex::Config
