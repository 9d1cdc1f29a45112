/*
 * Connects the data core to the progression tables through callbacks and one adapter object. The
 * hooks look the published tables up at the time of each call, so they can be installed before any
 * table is loaded. A missing table makes the guide and hero-task reads throw, while the
 * building-level read reports it as an empty optional.
 */
#include "data/progression/ProgressionSources.h"

#include <stdexcept>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsTaskTables.h"
#include "data/core/SystemLimitSources.h"
#include "data/gear/SupportTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"

namespace Orvex::Config {

namespace {

constexpr std::size_t SupporterConditionSlots = 16;

template <class Table>
std::shared_ptr<const Table> Loaded() {
    auto table = Table::Instance();
    if (!table)
        throw std::logic_error("the table " + Table::TableName() + " is not loaded");
    return table;
}

// The guide and hero-task reads of the config extensions over this folder's tables.
class ProgressionTaskTables final : public ConfigsExtensionsTaskTables {
public:
    std::optional<std::uint32_t> GetNextGuide(std::uint32_t guideId) const override {
        return Loaded<GuideEntryConfigTable>()->GetNextGuide(guideId);
    }
    std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(std::uint32_t taskId) const override {
        const auto* entry = Loaded<HeroGrowthConfigTable>()->GetHeroGrowthTaskEntry(taskId);
        if (entry == nullptr)
            return std::nullopt;
        return HeroGrowthTaskEntry{entry->type(), entry->count()};
    }
    HeroTaskKind GetHeroTaskConfig(std::uint32_t kind) const override {
        // Keeps the table alive while row, a reference into it, is read below.
        const auto table = Loaded<HeroTaskConfigTable>();
        const OneTypeHeroTask& row = table->GetHeroTaskConfig(kind);
        return HeroTaskKind{static_cast<std::int64_t>(table->GetSystem(row)),
                            static_cast<std::int32_t>(table->GetCustemSystemType(row))};
    }
};

// The supporters the per-supporter unlock conditions read: the first sixteen ids in ascending order.
std::vector<std::uint32_t> FirstSupporterIds(const SupportTable& supporters) {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, row] : supporters.GetSupportersOrderById()) {
        // Checked before the push, so the list never exceeds the limit; with fewer supporters it
        // is simply shorter.
        if (ids.size() == SupporterConditionSlots)
            break;
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

void InstallProgressionSources() {
    SupportTable::OnPublished = [](const SupportTable& supporters) {
        UnlockConditionsTable::SpIds = FirstSupporterIds(supporters);
    };
    // Static because only its address is handed over and must stay valid after this function
    // returns.
    static const ProgressionTaskTables tables;
    ConfigsExtensions::SetTaskTables(&tables);
    // Two kinds of absence stay apart: no value means the table is not loaded, an empty list means
    // the loaded table has no such building. Otherwise the levels come in row order.
    SystemLimitSources::BuildingLevels =
        [](std::uint32_t buildingId) -> std::optional<SystemLimitSources::Values> {
        const auto table = BuildingTable::Instance();
        if (!table)
            return std::nullopt;
        const auto* entry = table->Contents().Find(buildingId);
        if (entry == nullptr)
            return SystemLimitSources::Values();
        std::vector<std::uint32_t> levels;
        for (const auto& level : entry->value().building())
            levels.push_back(level.level());
        return SystemLimitSources::Values(std::move(levels));
    };
}

}  // namespace Orvex::Config
