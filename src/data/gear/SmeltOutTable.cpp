/*
 * Picks a smelt chance row by walking the rows in table order, so that order decides the result.
 */
#include "data/gear/SmeltOutTable.h"

#include <stdexcept>

#include "data/core/ICharacterData.h"

namespace Orvex::Config {

void SmeltOutTable::Prepare() {
    CachedEntryList.clear();
    for (const auto& e : Contents())
        CachedEntryList.push_back(&e.value());
}

const OneSmeltChanceEntry& SmeltOutTable::GetSmeltChance(const Data::ICharacterData& cData) const {
    if (CachedEntryList.empty())
        throw std::out_of_range("smelt chances: the table has no rows");
    for (const OneSmeltChanceEntry* row : CachedEntryList) {
        // With rows (Lv 1, Rank 50) and (Lv 2, Rank 80), a character at 1 and 60 passes the first
        // and takes the second, since 1 < 2.
        if (cData.GetLevel()[0] < row->lv())
            return *row;
        if (cData.GetRank() <= row->rank())
            return *row;
    }
    return *CachedEntryList.back();
}

}  // namespace Orvex::Config
