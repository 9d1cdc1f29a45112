// The draw rules that read the signed-in player: which pools are offered now, the red-point count
// of a pool, and whether the login named the Tovrik server. The rules the local server shares are
// data/shop/DrawPoolRules.h.
#pragma once

#include <cstdint>

namespace Orvex::Draw::DrawPoolRules {

// Pool 4 for one day from the draw unlock until its first ten-draw; any other inside its time-limit
// window (pools below 4 without a row are always offered).
bool PoolEnabled(std::uint32_t poolId);
std::int64_t CalculateRedPointCount(std::uint32_t poolId);

// The login's "ServerName" is "Tovrik".
bool IsTovrik();

}  // namespace Orvex::Draw::DrawPoolRules
