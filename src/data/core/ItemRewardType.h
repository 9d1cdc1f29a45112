// How a hero growth task reads the Type of its reward entries (ItemInfo): a supporter, or an item
// whose first reward also marks the supporter level-up presentation (Exp, Evolve).
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ItemRewardType : std::int32_t { Normal = 0, Exp = 1, Supporter = 2, Evolve = 3 };

}  // namespace Orvex::Config
