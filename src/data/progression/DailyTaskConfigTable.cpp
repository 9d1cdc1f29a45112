/*
 * Serves task texts, reward collections, the gem-bag count and the lookup of activity rewards.
 * ActiveRewardTable::Prepare sorts the rows by threshold into _keys and _cachedRewards, and
 * GetRewardConfigByActivePoint relies on that order. CanGetReward instead goes by row key,
 * straight from the contents. Reward lists and dictionaries are built anew on each call, so
 * callers own them.
 */
#include "data/progression/DailyTaskConfigTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/idle/UniqueKey.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

namespace {

// Keeps the row's order and repeated items, whereas DictionaryOf sorts by item id and fails on a
// repeat.
template <class Entries>
RewardList ListOf(const Entries& rewards) {
    RewardList list;
    for (const auto& r : rewards)
        list.emplace_back(r.itemid(), r.itemcount());
    return list;
}

template <class Entries>
std::map<std::uint32_t, std::int64_t> DictionaryOf(const Entries& rewards) {
    std::map<std::uint32_t, std::int64_t> map;
    for (const auto& r : rewards)
        UniqueKey::Add(map, r.itemid(), r.itemcount());
    return map;
}

}  // namespace

std::int32_t DailyTaskConfigTable::GetGemBagCount(const Data::ICharacterData& cData) {
    const std::uint32_t level = cData.GetBuildingLevelByID(3);
    if (level >= 1 && level <= 3)
        return 2;
    if (level >= 4 && level <= 7)
        return 3;
    if (level >= 8 && level <= 11)
        return 6;
    if (level >= 12 && level <= 15)
        return 9;
    if (level >= 16 && level <= 20)
        return 18;
    // Levels outside 1 to 20, such as 0 or 21, get the same count as the lowest band.
    return 2;
}

std::string DailyTaskConfigTable::GetDescription(const OneDailyTaskConfig& row) const {
    return platform::SafeFormat(GetTranslation(row.taskdescription()), row.count());
}

RewardList DailyTaskConfigTable::GetRewardsInList(const OneDailyTaskConfig& row) {
    return ListOf(row.reward());
}
std::map<std::uint32_t, std::int64_t> DailyTaskConfigTable::GetRewardsInDictionary(
    const OneDailyTaskConfig& row) {
    return DictionaryOf(row.reward());
}
RewardList ActiveRewardTable::GetRewardsInList(const OneActiveRewardConfig& row) {
    return ListOf(row.reward());
}
std::map<std::uint32_t, std::int64_t> ActiveRewardTable::GetRewardsInDictionary(
    const OneActiveRewardConfig& row) {
    return DictionaryOf(row.reward());
}

void ActiveRewardTable::Prepare() {
    _cachedRewards.clear();
    _keys.clear();
    _id.clear();
    std::vector<const ActiveReward::ContentsEntry*> rows;
    for (const auto& e : Contents())
        rows.push_back(&e);
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return a->value().active() < b->value().active();
    });
    for (const auto* e : rows) {
        _id[&e->value()] = e->key();
        // Runs before the push below, so a repeated threshold fails first and _keys stays strictly
        // rising, with each key present in _cachedRewards.
        UniqueKey::Add(_cachedRewards, e->value().active(), &e->value());
        _keys.push_back(e->value().active());
    }
}

const OneActiveRewardConfig* ActiveRewardTable::GetRewardConfigByActivePoint(
    std::uint32_t currentActivePoint) const {
    if (_keys.empty())
        throw std::out_of_range("Index was out of range.");
    if (currentActivePoint < _keys[0])
        return nullptr;
    // Stops at the first threshold above the total and returns the row before it: with thresholds
    // 20, 50 and 100, a total of 70 gives the row for 50. If none is above, the last row applies.
    for (std::size_t i = 0; i + 1 < _keys.size(); ++i) {
        if (currentActivePoint < _keys[i + 1])
            return _cachedRewards.at(_keys[i]);
    }
    return _cachedRewards.at(_keys.back());
}

bool ActiveRewardTable::CanGetReward(std::uint32_t currentGet, std::uint32_t currentActivePoint,
                                     const OneActiveRewardConfig*& cfg) const {
    const auto* e = Contents().Find(currentGet + 1);
    // Set even when the answer is false, so the caller still gets the row to work towards; null
    // means no row follows. With 2 claimed, key 3 is read.
    cfg = e == nullptr ? nullptr : &e->value();
    return cfg != nullptr && currentActivePoint >= cfg->active();
}

}  // namespace Orvex::Config
