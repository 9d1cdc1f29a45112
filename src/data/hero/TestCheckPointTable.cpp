/*
 * Flattens the check points of all levels into a floor index, a sorted floor list and a link from
 * each point to the next. The links follow table order, not floor order.
 */
#include "data/hero/TestCheckPointTable.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/StringFormat.h"

namespace Orvex::Config {

void TestCheckPointTable::Prepare() {
    _cachedCheckPoints.clear();
    _cachedFloors.clear();
    links_.clear();
    // Declared outside both loops so that the chain runs on from one level to the next. Floors 10
    // and 20 under one level and 15 under the next give the next floors 20, 15 and 0.
    PointLinks* previous = nullptr;
    for (const auto& entry : Contents()) {
        for (const OneCheckPoint& point : entry.value().points()) {
            _cachedFloors.push_back(static_cast<std::int32_t>(point.stair()));
            // References to unordered_map elements survive rehashing, so previous stays valid
            // while further points are inserted.
            PointLinks& links = links_[&point];
            links.characterLevel = entry.key();
            _cachedCheckPoints[point.stair()] = &point;
            if (previous != nullptr)
                previous->nextFloor = point.stair();
            previous = &links;
        }
    }
    std::stable_sort(_cachedFloors.begin(), _cachedFloors.end());
}

const OneCheckPoint& TestCheckPointTable::GetCheckPoint(std::uint32_t floor) const {
    auto it = _cachedCheckPoints.find(floor);
    if (it == _cachedCheckPoints.end())
        throw std::runtime_error(platform::Format("没有楼层为{0}的卡点", floor));
    return *it->second;
}

std::uint32_t TestCheckPointTable::CharacterLevel(const OneCheckPoint& point) const {
    auto it = links_.find(&point);
    return it == links_.end() ? 0 : it->second.characterLevel;
}

std::uint32_t TestCheckPointTable::NextFloor(const OneCheckPoint& point) const {
    auto it = links_.find(&point);
    return it == links_.end() ? 0 : it->second.nextFloor;
}

}  // namespace Orvex::Config
