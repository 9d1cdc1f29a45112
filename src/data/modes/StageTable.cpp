/*
 * Indexes the stage rows by floor and answers floor lookups from that index, so Prepare has to run
 * before GetStageByFloor can find a row. Map names come from the published map style table, whose
 * accessor is also defined here and throws while that table is not loaded.
 */
#include "data/modes/StageTable.h"

#include <stdexcept>

#include "data/core/SystemLimitManager.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/MapStyleConfigTable.h"

namespace Orvex::Config {

std::shared_ptr<const MapStyleConfigTable> MapStyleConfigTable::Published() {
    auto table = Instance();
    if (!table)
        throw std::logic_error("MapStyleConfig is not loaded");
    return table;
}

void StageTable::Prepare() {
    // The index points into Contents, so old entries must go before the rows are added again; left
    // in place, they would count as duplicate floors.
    _cachedStages.clear();
    for (const auto& e : Contents())
        UniqueKey::Add(_cachedStages, e.value().floor(), &e.value());
}

const OneStage& StageTable::GetStageByFloor(std::int32_t floor) const {
    auto it = _cachedStages.find(floor);
    if (it == _cachedStages.end())
        ThrowMissing(floor, "找不到第", "楼的配置");
    return *it->second;
}

std::uint32_t StageTable::GetMaxFloor() {
    return SystemLimitManager::GetMaxFloor();
}

const OneStage::OneLevelStage& StageTable::GetStageConfigByLevel(const OneStage& row,
                                                                 std::uint32_t level) {
    // Levels count from 1, so level 1 reads entry 0. Refusing 0 here keeps level - 1 from wrapping
    // round.
    if (level == 0 || level > static_cast<std::uint32_t>(row.levelevents_size())) {
        ThrowMissing(level, "没有阶段为", "的stage配置");
    }
    return row.levelevents(static_cast<int>(level - 1));
}

std::string StageTable::GetMapName(const OneStage& row) {
    return MapStyleConfigTable::Published()->GetScene(row.map()).scene();
}

}  // namespace Orvex::Config
