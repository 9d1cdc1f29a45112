/*
 * Connects the system limits to the mode tables by storing callbacks, not results. Each callback
 * fetches its table when called, so Install may run before the tables are loaded.
 */
#include "data/modes/ModeLimitSources.h"

#include "data/core/SystemLimitSources.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TrialConfigTable.h"

namespace Orvex::Config {

namespace {

template <class Table>
SystemLimitSources::Values KeysOf() {
    const auto table = Table::Instance();
    // No value means the table is not loaded; a loaded table without rows gives an empty list
    // instead.
    if (!table)
        return std::nullopt;
    std::vector<std::uint32_t> keys;
    for (const auto& e : table->Contents())
        keys.push_back(e.key());
    return keys;
}

}  // namespace

void ModeLimitSources::Install() {
    SystemLimitSources::StageKeys = KeysOf<StageTable>;
    SystemLimitSources::BossFightKeys = KeysOf<BossFightConfigTable>;
    SystemLimitSources::TrialKeys = KeysOf<TrialConfigTable>;
    SystemLimitSources::TrialMaxFloor = [](std::uint32_t id) {
        const auto table = TrialConfigTable::Instance();
        // This answer is a plain number with no "not loaded" form, so a missing table throws.
        if (!table)
            throw std::logic_error("TrialConfig is not loaded");
        return table->GetMaxFloor(static_cast<std::int32_t>(id));
    };
}

}  // namespace Orvex::Config
