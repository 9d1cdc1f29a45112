/*
 * Builds two lookups from the loaded rows, points by level for each row address and rows by
 * BuffId, and answers queries from them. Both hold pointers into the table's own contents, so
 * Prepare has to run before a lookup and again if those contents are replaced.
 */
#include "data/hero/BattlePointTable.h"

#include <stdexcept>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void BattlePointTable::Prepare() {
    levels_.clear();
    _cachedPointById.clear();
    for (const auto& entry : Contents()) {
        const OneBattlePoint& row = entry.value();
        std::unordered_map<std::int32_t, float> points;
        for (const auto& p : row.buffpoint())
            UniqueKey::Add(points, p.lv(), p.point());
        levels_[&row] = std::move(points);
    }
    for (const auto& entry : Contents())
        UniqueKey::Add(_cachedPointById, entry.value().buffid(), &entry.value());
}

const OneBattlePoint& BattlePointTable::GetOneBattlePointConfigByBuffId(
    std::uint32_t buffId) const {
    auto it = _cachedPointById.find(buffId);
    if (it == _cachedPointById.end())
        ThrowMissing(buffId, "没有找到指定buff", "对应的战斗力配置");
    return *it->second;
}

float BattlePointTable::GetBattlePointByLevel(const OneBattlePoint& row, std::int32_t level) const {
    // The key is the row's address, so a copy of a row is not found even when its fields are
    // equal.
    auto prepared = levels_.find(&row);
    if (prepared == levels_.end())
        throw std::logic_error("combat-power row is not a prepared row of this table");
    const auto& points = prepared->second;
    if (auto it = points.find(level); it != points.end())
        return it->second;
    // A missing level falls back to level 1, not to the nearest one: with points for 1 and 5, a
    // request for 3 gets the point of 1.
    auto first = points.find(1);
    if (first == points.end())
        throw std::out_of_range("The given key was not present in the dictionary.");
    return first->second;
}

}  // namespace Orvex::Config
