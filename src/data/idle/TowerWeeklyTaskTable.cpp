/*
 * Builds a one-unit draw reward for each row that names a rare supporter, then answers questions
 * about weeks and floors straight from the rows. The rewards are keyed by row address, so
 * SpecialDrawRewardConfig needs the row object that GetTask returns, not a copy of it. Progress is
 * a count of reached targets, which TryGetNextTask uses again as an index into the same list.
 */
#include "data/idle/TowerWeeklyTaskTable.h"

#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {

void TowerWeeklyTaskTable::Prepare() {
    for (const auto& e : Contents()) {
        const OneWeekTowerTask& row = e.value();
        if (row.raresupporter() == 0)
            continue;
        auto reward = std::make_unique<SpecialDrawReward>();
        reward->Config.set_id(row.raresupporter());
        reward->Config.set_mincount(1);
        reward->Config.set_maxcount(1);
        DrawPossibility* step = reward->Config.add_probcount();
        step->set_prob(1);
        step->set_count(0);
        const std::int32_t quality = SupportTable::GetQuality(
            TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(row.raresupporter()));
        // A quality other than 5 or 4, lower or higher, ends up as RareSupporter.
        reward->RewardType = quality == 5   ? DrawType::LegendarySupporter
                             : quality == 4 ? DrawType::EpicSupporter
                                            : DrawType::RareSupporter;
        _specialDrawRewards[&row] = std::move(reward);
    }
}

const OneWeekTowerTask& TowerWeeklyTaskTable::GetTask(std::int32_t week) const {
    if (const auto* e = Contents().Find(week))
        return e->value();
    // A missing week 8 throws here, as do missing weeks of 0 or below; only 9 and up go on to week
    // 8's row.
    if (week < MAX_WEEK + 1)
        ThrowMissing(week, "没有第", "周的任务配置");
    return Contents().At(MAX_WEEK);
}

std::int32_t TowerWeeklyTaskTable::GetProgress(const OneWeekTowerTask& row, std::uint32_t floor) {
    std::int32_t progress = 0;
    for (std::uint32_t target : row.task()) {
        if (target <= floor)
            ++progress;
    }
    return progress;
}

bool TowerWeeklyTaskTable::TryGetNextTask(const OneWeekTowerTask& row, std::uint32_t floor,
                                          std::uint32_t& nextTask) {
    const std::int32_t progress = GetProgress(row, floor);
    nextTask = 0;
    if (progress >= row.task_size())
        return false;
    // The count works as an index when the targets ascend: with targets 10, 20, 30 and floor 25 it
    // is 2, and task(2) is 30.
    nextTask = row.task(progress);
    return true;
}

const TowerWeeklyTaskTable::SpecialDrawReward* TowerWeeklyTaskTable::SpecialDrawRewardConfig(
    const OneWeekTowerTask& row) const {
    auto it = _specialDrawRewards.find(&row);
    return it == _specialDrawRewards.end() ? nullptr : it->second.get();
}

}  // namespace Orvex::Config
