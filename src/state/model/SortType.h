// The keys a sortable list orders its cells by (GetSortOrder): the list's own precedence, then the
// supporter's and artifact's values.
#pragma once

#include <cstdint>

namespace Orvex::Data {

enum class SortType : std::int32_t {
    Special = 1,  // list-specific precedence: the current entry, entries in battle
    Rank = 2,
    SkillLevel = 3,
    CombatPoint = 4,
    Quality = 5,
    ID = 6,
    Artifact = 7,
    Profession = 8
};

}  // namespace Orvex::Data
