/*
 * Sorts the tasks of row 1 by kind and id and judges whether a task's progress is enough. Prepare
 * derives each kind from fixed id ranges and stores it under the task's address, where IsMet later
 * finds it through PointType.
 */
#include "data/activities/ActivityPointTable.h"

#include "data/activities/ActivityTimeText.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void ActivityPointTable::Prepare() {
    const ActivityPointConfig& config = Config();
    _startDayTime = ActivityTimeText::ReadDayCount(config.starttime());
    _endDayTime = ActivityTimeText::ReadDayCount(config.endtime());
    _dailyActivity.clear();
    _allTaskCachedByType.clear();
    _allTaskCache.clear();
    _pointTypes.clear();
    for (const ActivityPointTask& task : config.gain()) {
        // An id in no range counts as Melt: 8 lies between 7 and 10, so it is listed there beside
        // id 1.
        const ActivityPointType type = PointTypeOf(task.id(), ActivityPointType::Melt);
        _pointTypes[&task] = type;
        if (IsDaily(task))
            _dailyActivity.push_back(task.id());
        _allTaskCachedByType[type].push_back(task.id());
        // The map keeps a pointer into the config, so it holds only as long as those contents stay
        // in place.
        UniqueKey::Add(_allTaskCache, task.id(), &task);
    }
}

std::vector<std::uint32_t> ActivityPointTable::GetPointTaskByType(ActivityPointType type) const {
    const auto it = _allTaskCachedByType.find(type);
    return it == _allTaskCachedByType.end() ? std::vector<std::uint32_t>{} : it->second;
}

const ActivityPointTask& ActivityPointTable::GetPointTask(std::uint32_t id) const {
    const auto it = _allTaskCache.find(id);
    if (it == _allTaskCache.end())
        ThrowMissing(id, "没有id为", "的积分活动配置");
    return *it->second;
}

ActivityPointType ActivityPointTable::PointTypeOf(std::uint32_t id, ActivityPointType unknown) {
    using P = ActivityPointType;
    struct Range {
        std::uint32_t From, To;
        P Type;
    };
    static constexpr Range ranges[] = {
        {1, 1, P::Melt},
        {2, 2, P::Ulmarch},
        {3, 3, P::Mission},
        {4, 4, P::Greet},
        {5, 5, P::FastBattle},
        {6, 6, P::Draw},
        {7, 7, P::FirstCharge},
        {10, 13, P::Duel},
        {20, 25, P::Tower},
        {30, 34, P::GodWord},
        {40, 44, P::Artifact},
        {50, 54, P::Friend},
        {60, 64, P::GuildRaid},
        {70, 75, P::Hero},
        {80, 84, P::Gem},
        {90, 90, P::RareArtifactLevel1},
        {91, 91, P::EpicArtifactLevel1},
        {92, 92, P::LegendaryArtifactLevel1},
        {93, 93, P::RareArtifactLevel2},
        {94, 94, P::EpicArtifactLevel2},
        {100, 103, P::GodWordLv3},
    };
    // Both ends are inclusive and no ranges overlap, so their order does not matter: 72 falls in
    // 70 to 75 and gives Hero, 95 gives unknown.
    for (const Range& range : ranges) {
        if (id >= range.From && id <= range.To)
            return range.Type;
    }
    return unknown;
}

ActivityPointType ActivityPointTable::PointType(const ActivityPointTask& task) const {
    const auto it = _pointTypes.find(&task);
    // A copied task is not found by address and is treated as Melt.
    return it == _pointTypes.end() ? ActivityPointType::Melt : it->second;
}

bool ActivityPointTable::IsMet(const ActivityPointTask& task, std::int32_t progress) const {
    // For a duel a smaller number is better, and 0 must be excluded or it would pass every limit.
    // With a parameter of 100, 50 meets the task, while 0 and 101 do not.
    if (PointType(task) == ActivityPointType::Duel)
        return progress != 0 && progress <= task.missionparam();
    return progress >= task.missionparam();
}

}  // namespace Orvex::Config
