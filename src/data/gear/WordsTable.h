// The god-word part table: every part by its item id (not the row key), with its compound cost by
// item and the item id its drop places belong to.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Words.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class WordsTable final : public ConfigSingleton<WordsTable, Words> {
public:
    ORVEX_CONFIG_TABLE(WordsTable)

    using Costs = platform::OrderedMap<std::uint32_t, std::int64_t>;  // compound item id -> count

    // Indexes the parts by ItemId (an ItemId twice fails) and builds each part's cost map (an item
    // twice in one Compound fails).
    void Prepare() override;

    // Throws "没有ID为<id>的神语套装部件".
    const OneGodWordEntry& GetEntryConfig(std::uint32_t id) const;

    // Row operations.
    // A first Compound element naming an item.
    static bool CanCompound(const OneGodWordEntry& row) {
        return row.compound_size() > 0 && row.compound(0).item() != 0;
    }
    const Costs& GetCostInDictionary(const OneGodWordEntry& row) const;
    // GodWordDropOut.Id: the ItemId of the part that owns the drop row (0 for a row not prepared here).
    std::uint32_t Id(const GodWordDropOut& dropOut) const;

private:
    std::unordered_map<std::uint32_t, const OneGodWordEntry*> _cachedWords;
    std::unordered_map<const OneGodWordEntry*, Costs> _cachedCost;
    std::unordered_map<const GodWordDropOut*, std::uint32_t> dropOutIds_;
};

}  // namespace Orvex::Config
