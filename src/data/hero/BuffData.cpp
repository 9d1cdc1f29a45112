/*
 * Expands four inclusive id ranges into one flat array of attribute ids.
 */
#include "data/hero/BuffData.h"

#include <cstddef>

namespace Orvex::Data {

namespace {

constexpr std::array<std::uint32_t, 67> MakeAllIds() {
    std::array<std::uint32_t, 67> ids{};
    std::size_t n = 0;
    // The array size must match these ranges: 4 + 43 + 15 + 5 = 67. Widening a range alone would
    // index past the end, and narrowing one would leave zeros at the tail.
    const std::uint32_t ranges[][2] = {{1, 4}, {100, 142}, {150, 164}, {200, 204}};
    for (const auto& range : ranges) {
        for (std::uint32_t id = range[0]; id <= range[1]; ++id)
            ids[n++] = id;
    }
    return ids;
}

}  // namespace

const std::array<std::uint32_t, 67> BuffData::ALL_BUFF_ID = MakeAllIds();

}  // namespace Orvex::Data
