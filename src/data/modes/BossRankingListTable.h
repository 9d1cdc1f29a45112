// The floors with a fastest-clear ranking screen and each floor's standard skills and artifact.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/BossRankingList.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BossRankingListTable final : public ConfigSingleton<BossRankingListTable, BossRankingList> {
public:
    ORVEX_CONFIG_TABLE(BossRankingListTable)

    void Prepare() override {
        _floors.clear();
        for (const auto& e : Contents())
            _floors[&e.value()] = e.key();
    }

    // The row of floor, or null.
    const OneFloorRank* GetFloorRank(std::uint32_t floor) const {
        const auto* entry = Contents().Find(floor);
        return entry ? &entry->value() : nullptr;
    }
    // The row's floor (its key); 0 for a row that is not one of this table's.
    std::uint32_t GetFloor(const OneFloorRank& row) const {
        auto it = _floors.find(&row);
        return it == _floors.end() ? 0 : it->second;
    }

private:
    std::unordered_map<const OneFloorRank*, std::uint32_t> _floors;
};

}  // namespace Orvex::Config
