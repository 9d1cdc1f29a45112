// The smelt chance rows, each bounded by a promotion level and a level within it, and the row chosen
// for a character: the first in table order it falls under, else the last.
#pragma once

#include <vector>

#include "Configs/SmeltOut.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class SmeltOutTable final : public ConfigSingleton<SmeltOutTable, SmeltOut> {
public:
    ORVEX_CONFIG_TABLE(SmeltOutTable)

    // Lists the rows in the order they were read (the keys play no part).
    void Prepare() override;

    // The first row whose Lv is above the promotion level, or whose Rank is at or above the level;
    // the last row when none is. No rows: std::out_of_range.
    const OneSmeltChanceEntry& GetSmeltChance(const Data::ICharacterData& cData) const;

private:
    std::vector<const OneSmeltChanceEntry*> CachedEntryList;
};

}  // namespace Orvex::Config
