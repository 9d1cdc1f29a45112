/*
 * Converts between VIP points and levels from two views of the same thresholds, one by level and
 * one in stored order, both built by Prepare. A row's Param is where its level ends, so reaching a
 * level takes the Param of the level below it. The point methods rest on the lowest and highest
 * level that Prepare finds.
 */
#include "data/shop/VipTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void VipTable::Prepare() {
    _cachedLevelPoint.clear();
    _cachedPointLevel.clear();
    _levels.clear();
    if (Contents().empty())
        throw std::invalid_argument("Sequence contains no elements");
    std::unordered_map<std::uint32_t, std::uint32_t> levelOfPoint;
    _minLevel = Contents().begin()->key();
    _maxLevel = _minLevel;
    for (const auto& e : Contents()) {
        _levels[&e.value()] = e.key();
        UniqueKey::Add(_cachedLevelPoint, e.key(), e.value().param());
        // Used only to refuse a Param that two levels share; the look-ups by points use the
        // ordered list instead.
        UniqueKey::Add(levelOfPoint, e.value().param(), e.key());
        _cachedPointLevel.emplace_back(e.value().param(), e.key());
        _minLevel = std::min(_minLevel, e.key());
        _maxLevel = std::max(_maxLevel, e.key());
    }
}

std::uint32_t VipTable::ParamOf(std::uint32_t level) const {
    return _cachedLevelPoint.at(level);
}

// With Params 10, 30 and 60 for levels 0, 1 and 2, points 0 to 9 give level 0, 10 to 29 give 1,
// and 30 or more give 2. The first larger threshold wins, so the stored order matters.
std::uint32_t VipTable::GetVIPLevel(std::uint32_t vipPoint) const {
    if (vipPoint < ParamOf(_minLevel))
        return _minLevel;
    if (vipPoint >= ParamOf(_maxLevel))
        return _maxLevel;
    for (const auto& [threshold, level] : _cachedPointLevel) {
        if (vipPoint < threshold)
            return level;
    }
    return _maxLevel;  // unreachable: the top threshold exceeds the points
}

std::uint32_t VipTable::GetNeededPointOfLevel(std::uint32_t vipLevel) const {
    // For level 0 the subtraction wraps to the largest 32-bit value, which normally has no row, so
    // the answer is 0.
    auto it = _cachedLevelPoint.find(vipLevel - 1u);
    return it == _cachedLevelPoint.end() ? 0u : it->second;
}

std::uint32_t VipTable::GetNeededPointOfUpgrade(std::uint32_t vipLevel) const {
    if (!_cachedLevelPoint.contains(vipLevel))
        ThrowMissing(vipLevel, "未能找到等级", "的升级配置");
    // The first term asks for the level above because that call steps one down, giving this
    // level's own Param: with the thresholds above, level 1 needs 30 - 10 = 20.
    return GetNeededPointOfLevel(vipLevel + 1u) - GetNeededPointOfLevel(vipLevel);
}

// With the same thresholds, 5 points stay 5, 45 become 15 inside level 2, and 75 are held at the
// full span of 60 - 30 = 30.
std::uint32_t VipTable::GetCurrentPointByTotalPoint(std::uint32_t vipPoint) const {
    if (vipPoint < ParamOf(_minLevel))
        return vipPoint;
    if (vipPoint <= ParamOf(_maxLevel))
        return vipPoint - GetNeededPointOfLevel(GetVIPLevel(vipPoint));
    auto below = _cachedLevelPoint.find(_maxLevel - 1u);
    if (below == _cachedLevelPoint.end()) {
        throw std::out_of_range("The given key '" + std::to_string(_maxLevel - 1u) +
                                "' was not present in the dictionary.");
    }
    return ParamOf(_maxLevel) - below->second;
}

const OneVipLevel& VipTable::GetVipConfigByLevel(std::uint32_t vipLevel) const {
    return RowOrThrow(vipLevel, "没有等级为", "的VIP配置");
}

std::uint32_t VipTable::Level(const OneVipLevel& row) const {
    return PreparedPart(_levels, row, "Vip row");
}

}  // namespace Orvex::Config
