/*
 * Reads the god-word level cap and passes unlock checks on to the given conditions. During static
 * initialisation it also installs a function in SystemLimitSources that lists this table's level
 * keys.
 */
#include "data/gear/GodWordsLimitTable.h"

#include <vector>

#include "data/core/SystemLimitManager.h"
#include "data/core/SystemLimitSources.h"
#include "data/hero/IUnlockConditions.h"

namespace Orvex::Config {
namespace {

// The god-word cap falls back to this table's levels; the table's unit installs that source.
[[maybe_unused]] const bool kLimitSourceInstalled = [] {
    SystemLimitSources::GodWordsLimitKeys = []() -> SystemLimitSources::Values {
        // The table is fetched on each call, not at installation, because static initialisation
        // runs before a config load. The handle keeps the rows alive during the loop.
        const auto table = GodWordsLimitTable::Instance();
        if (!table)
            return std::nullopt;
        std::vector<std::uint32_t> keys;
        for (const auto& e : table->Contents())
            keys.push_back(e.key());
        return keys;
    };
    return true;
}();

}  // namespace

std::uint32_t GodWordsLimitTable::MaxLevel() {
    return SystemLimitManager::GetMaxGodWordLevel();
}

bool GodWordsLimitTable::CanUnlock(const OneGodWordLimit& row, const Data::ICharacterData& cData,
                                   const Data::IUnlockConditions& conditions) {
    return conditions.CanUnlock(cData, row.unlock(), row.unlockparam());
}

}  // namespace Orvex::Config
