// The client's treasure-map model: the 25 tiles (type, detail, packed remaining count), the opened
// mask, floor, props, action points with their reference moment, and the tile whose battle runs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Data {

class SearchMapData;

struct SearchMapBoard {
    static constexpr int kTiles = 25;

    std::int32_t Floor = 0;
    std::int32_t ActionPoint = 0;
    platform::DateTime ActionPointTime;
    std::array<std::int32_t, kTiles> Types{};
    std::array<std::int32_t, kTiles> Details{};
    std::array<std::int32_t, kTiles> Remainning{};  // total x 16 + current
    std::int32_t Openned = 0;
    std::vector<std::int64_t> Props;
    std::int32_t BattleTile = -1;  // none

    // The login copy of the record; entries beyond 25 are ignored, missing ones read as 0.
    static SearchMapBoard FromRecord(const SearchMapData& record);

    bool IsOpened(int tile) const { return tile >= 0 && tile < kTiles && (Openned >> tile) & 1; }
    std::int32_t TotalCount(int tile) const { return Remainning[tile] >> 4; }
    std::int32_t CurrentCount(int tile) const { return Remainning[tile] & 15; }
    // Every tile opened and each an end point or empty (6, 7, 107).
    bool IsCleared() const;
};

}  // namespace Orvex::Data
