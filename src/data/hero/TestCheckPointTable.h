// Test data: check points listed under character levels, each known by its floor and linked to the
// floor of the check point that follows it in table order.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/TestCheckPoint.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TestCheckPointTable final : public ConfigSingleton<TestCheckPointTable, TestCheckPoint> {
public:
    ORVEX_CONFIG_TABLE(TestCheckPointTable)

    // Sorts every floor into CachedFloors, gives each point its level's key and the floor of the point
    // walked after it (across levels), and indexes the points by floor (a later point wins).
    void Prepare() override;

    // The check point of floor; throws "没有楼层为<floor>的卡点".
    const OneCheckPoint& GetCheckPoint(std::uint32_t floor) const;
    // Every point's floor as a signed number, ascending, repeats kept.
    const std::vector<std::int32_t>& CachedFloors() const { return _cachedFloors; }

    // OneCheckPoint's hand-kept values; 0 for a point this table did not prepare.
    std::uint32_t CharacterLevel(const OneCheckPoint& point) const;
    std::uint32_t NextFloor(const OneCheckPoint& point) const;

private:
    struct PointLinks {
        std::uint32_t characterLevel = 0;
        std::uint32_t nextFloor = 0;
    };

    std::unordered_map<std::uint32_t, const OneCheckPoint*> _cachedCheckPoints;
    std::vector<std::int32_t> _cachedFloors;
    std::unordered_map<const OneCheckPoint*, PointLinks> links_;
};

}  // namespace Orvex::Config
