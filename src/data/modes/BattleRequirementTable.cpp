/*
 * Indexes each row's recommended combat power by character level during preparation, so that
 * GetBattlePoint is a single lookup with no fallback to a neighbouring level. The index is keyed
 * by row address, so a copied row does not match it.
 */
#include "data/modes/BattleRequirementTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void BattleRequirementTable::Prepare() {
    // Without this, preparing the same rows again would meet their old levels and fail as
    // duplicates.
    _rows.clear();
    for (const auto& e : Contents()) {
        RowCache& cache = _rows[&e.value()];
        // Stored so that GetLevel and the error text can name the level from the row alone.
        cache.Level = e.key();
        for (const auto& entry : e.value().rankbattlepoint()) {
            UniqueKey::Add(cache.BattlePoints, entry.level(), entry.recommandbattlepoint());
        }
    }
}

const BattleRequirementTable::RowCache& BattleRequirementTable::Cache(
    const OneLevelBattleRequirement& row) const {
    return PreparedPart(_rows, row, "BattleRequirement row");
}

std::uint32_t BattleRequirementTable::GetBattlePoint(const OneLevelBattleRequirement& row,
                                                     std::uint32_t currentLevel) const {
    const RowCache& cache = Cache(row);
    auto it = cache.BattlePoints.find(currentLevel);
    if (it == cache.BattlePoints.end()) {
        throw std::runtime_error("没有晋升等级为" + std::to_string(cache.Level) + ", 人物等级为" +
                                 std::to_string(currentLevel) + "的默认匹配战力配置");
    }
    return it->second;
}

}  // namespace Orvex::Config
