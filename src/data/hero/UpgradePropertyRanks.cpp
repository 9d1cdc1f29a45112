#include "data/hero/UpgradePropertyRanks.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

UpgradePropertyRanks::UpgradePropertyRanks(const UpgradeProperty& row) {
    // Ordered maps hold the entries sorted by experience and by rank, as the two sorted walks would.
    for (const auto& e : row.rankexp())
        UniqueKey::Add(_cachedExpRank, e.exp(), e.rank());
    for (const auto& e : row.rankexp())
        UniqueKey::Add(_cachedRankExp, e.rank(), e.exp());
    if (_cachedRankExp.empty())
        throw std::runtime_error("Sequence contains no elements");
    maxRank_ = _cachedRankExp.rbegin()->first;
    minRank_ = _cachedRankExp.begin()->first;
}

double UpgradePropertyRanks::ExpOf(std::uint32_t rank) const {
    auto it = _cachedRankExp.find(rank);
    if (it == _cachedRankExp.end())
        throw std::out_of_range("The given key was not present in the dictionary.");
    return it->second;
}

std::uint32_t UpgradePropertyRanks::GetRank(double exp) const {
    if (exp < ExpOf(minRank_))
        return 1;
    if (exp >= ExpOf(maxRank_))
        return maxRank_;
    return _cachedExpRank.upper_bound(exp)
        ->second;  // a threshold equal to exp already counts as passed
}

double UpgradePropertyRanks::GetNeededExpOfRank(std::uint32_t rank) const {
    auto it = _cachedRankExp.find(rank - 1u);
    return it == _cachedRankExp.end() ? 0.0 : it->second;
}

double UpgradePropertyRanks::GetNeededExpOfUpgrade(std::uint32_t rank) const {
    if (_cachedRankExp.count(rank) == 0)
        throw std::runtime_error("未能找到等级" + std::to_string(rank) + "的升级配置");
    return GetNeededExpOfRank(rank + 1) - GetNeededExpOfRank(rank);
}

double UpgradePropertyRanks::GetCurrentExpByTotalExp(double exp) const {
    if (exp < ExpOf(minRank_))
        return exp;
    const double last = ExpOf(maxRank_);
    // The span of the last rank measured from where it begins, so a row of one rank (or with a gap
    // before its last rank) answers as it does at the last threshold instead of failing.
    if (exp > last)
        return last - GetNeededExpOfRank(maxRank_);
    return exp - GetNeededExpOfRank(GetRank(exp));
}

}  // namespace Orvex::Config
