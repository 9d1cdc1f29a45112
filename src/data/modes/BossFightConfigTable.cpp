/*
 * Prepares the lookups behind the boss fights: each row's unlock pairs and its difficulty groups
 * by level, plus one total per level across all rows. The groups are held as pointers into the row
 * messages and the rows are found by address, so both hold only while the table's contents stay in
 * place. The queries need Prepare to have run, since they read these indexes and not the rows.
 */
#include "data/modes/BossFightConfigTable.h"

#include <stdexcept>

#include "data/hero/IUnlockConditions.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {

void BossFightConfigTable::Prepare() {
    _rows.clear();
    // The totals below add to what is already there, so a second preparation would count the
    // groups twice without this.
    _cachedMaxProgress.clear();
    for (const auto& e : Contents()) {
        const OneBossConfig& row = e.value();
        RowCache& cache = _rows[&row];
        cache.Id = e.key();
        for (const auto& unlock : row.unlock())
            cache.Unlocks.emplace_back(unlock.unlockid(), unlock.unlockdata());
        for (const auto& entry : row.boss()) {
            std::vector<const Difficulty*> group;
            for (const auto& config : entry.bossgroup())
                group.push_back(&config);
            UniqueKey::Add(cache.ByLevel, entry.lv(), std::move(group));
        }
        for (const auto& entry : row.boss()) {
            const std::int32_t n = entry.bossgroup_size();
            // The result is a highest index, so the first group at a level counts n - 1 and later
            // ones their full size: groups of 3, 3 and 2 give 2, then 5, then 7.
            auto [it, added] = _cachedMaxProgress.try_emplace(entry.lv(), n - 1);
            if (!added)
                it->second += n;
        }
    }
}

const BossFightConfigTable::RowCache& BossFightConfigTable::Cache(const OneBossConfig& row) const {
    return PreparedPart(_rows, row, "BossFightConfig row");
}

std::int32_t BossFightConfigTable::GetMaxProgressByLevel(std::uint32_t level) const {
    auto it = _cachedMaxProgress.find(level);
    if (it == _cachedMaxProgress.end())
        ThrowMissing(level, "没有等级为", "时可打的怪兽信息");
    return it->second;
}

bool BossFightConfigTable::IsUnlocked(const OneBossConfig& row,
                                      const Data::IUnlockConditions& conditions,
                                      const Data::ICharacterData& player) const {
    // Conditions are tried in stored order and the first that fails ends the check.
    for (const auto& [id, data] : GetUnlockConditions(row)) {
        if (!conditions.CanUnlock(player, id, Data::UnlockParam{static_cast<std::int64_t>(data)}))
            return false;
    }
    return true;
}

const BossFightConfigTable::Difficulty& BossFightConfigTable::GetBossConfigByDifficulty(
    const OneBossConfig& row, std::uint32_t level, std::int32_t diff) const {
    const RowCache& cache = Cache(row);
    auto it = cache.ByLevel.find(level);
    if (it == cache.ByLevel.end()) {
        throw std::runtime_error("Level" + std::to_string(level) + "无法挑战boss" +
                                 std::to_string(cache.Id));
    }
    const auto& group = it->second;
    // The size is cast to signed so that a negative diff does not turn into a huge unsigned number
    // and get reported as a missing difficulty; it passes on to the range error below. An empty
    // group already throws here for diff 0.
    if (diff >= static_cast<std::int32_t>(group.size())) {
        throw std::runtime_error("没有难度为" + std::to_string(diff) + " id为" +
                                 std::to_string(cache.Id) + "的boss信息");
    }
    if (diff < 0)
        throw platform::ArgumentOutOfRangeException("index");
    return *group[static_cast<std::size_t>(diff)];
}

}  // namespace Orvex::Config
