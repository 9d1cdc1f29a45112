/*
 * Derives several indexes from the gem rows in Prepare and converts between gem counts and levels
 * at three gems to one of the next level. The lookups read those indexes, which point into
 * Contents, so they need a prepared table. The conversions are static and need no row, only the
 * level cap when merging.
 */
#include "data/gear/GemTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/core/SystemLimitManager.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void GemTable::Prepare() {
    _typeGemCache.clear();
    _typeLevelGemCache.clear();
    _beyondLevelIdCache.clear();
    _levelIdCache.clear();
    ids_.clear();
    for (const auto& e : Contents()) {
        const OneGem& row = e.value();
        ids_[&row] = e.key();
        _typeGemCache[row.type()].push_back(&row);
        // The key holds the type in the upper 32 bits and the level in the lower, so type 2 level
        // 3 becomes 8589934595 and no two pairs collide.
        UniqueKey::Add(_typeLevelGemCache, TypeLevelKey(row.type(), row.level()), &row);
        // A level 3 gem joins the lists of levels 1, 2 and 3, so a query for a minimum level is
        // one lookup. A level 0 gem joins none.
        for (std::uint32_t level = 1; level <= row.level(); ++level) {
            _beyondLevelIdCache[level].push_back(e.key());
            // Incrementing past UINT32_MAX would wrap to 0 and the loop would never end.
            if (level == UINT32_MAX)
                break;
        }
    }
    if (Contents().empty())
        throw std::invalid_argument("Sequence contains no elements");
    std::uint32_t maxId = 0;
    for (const auto& e : Contents())
        maxId = std::max(maxId, e.key());
    _maxId = maxId;
    for (const auto& e : Contents())
        _levelIdCache[e.value().level()].push_back(e.key());
}

const GemTable::Rows& GemTable::GetGemConfigByType(std::uint32_t type) const {
    auto it = _typeGemCache.find(type);
    if (it == _typeGemCache.end())
        throw std::runtime_error("无法找到对应类型的宝石配置信息");
    return it->second;
}

const OneGem& GemTable::GetOneGemByTypeAndLevel(std::uint32_t type, std::uint32_t level) const {
    auto it = _typeLevelGemCache.find(TypeLevelKey(type, level));
    if (it == _typeLevelGemCache.end())
        throw std::runtime_error("无法找到对应的宝石配置信息");
    return *it->second;
}

const GemTable::Ids& GemTable::GetGemsIdBeyondLevel(std::uint32_t level) const {
    // A level without gems is an ordinary answer here, unlike in the lookups by type, which throw.
    static const Ids none;
    auto it = _beyondLevelIdCache.find(level);
    return it == _beyondLevelIdCache.end() ? none : it->second;
}

const GemTable::Ids& GemTable::GetGemsIdByLevel(std::uint32_t level) const {
    static const Ids none;
    auto it = _levelIdCache.find(level);
    return it == _levelIdCache.end() ? none : it->second;
}

std::uint32_t GemTable::Id(const OneGem& row) const {
    auto it = ids_.find(&row);
    return it == ids_.end() ? 0 : it->second;
}

std::uint32_t GemTable::MaxLevel() {
    return SystemLimitManager::GetMaxGemLevel();
}

std::pair<std::uint32_t, std::int64_t> GemTable::CalculateGemLevelAndCount(std::int64_t num) {
    // No gems divide by three without end: the answer is the cap itself, reached without the loop.
    if (num == 0) {
        const std::uint32_t cap = MaxLevel();
        return {cap >= 2 ? cap : 1u, 0};
    }
    // Here level is one above the level reached. With a cap of at least 3, 18 becomes 6, then 2,
    // which three no longer divides: the result is level 3, count 2. With a cap of 2 it stops at
    // level 2, count 6.
    std::uint32_t level = 2;
    while (num % 3 == 0 && level <= MaxLevel()) {
        num /= 3;
        ++level;
    }
    return {level - 1, num};
}

std::int32_t GemTable::CalculateGemLevelAndCount(std::int32_t num, std::uint32_t level) {
    auto worth = static_cast<std::uint32_t>(num);  // unsigned, so the wrap-around is defined
    // Two gems of level 4 give 2 × 27 = 54; levels 0 and 1 return num unchanged.
    for (; level > 1; --level)
        worth *= 3u;
    return static_cast<std::int32_t>(worth);
}

}  // namespace Orvex::Config
