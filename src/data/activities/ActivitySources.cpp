#include "data/activities/ActivitySources.h"

#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityPointsSource.h"
#include "data/core/ConfigsExtensions.h"

namespace Orvex::Config {

void ActivitySources::Install() {
    ActivityTimeHelper::RaidWindow = [](ActivityType festival,
                                        RaidType raid) -> std::optional<ActivityTimeHelper> {
        const auto table = ActivityConfigTable::Instance();
        const OneBigActivityConfig* row = table ? table->GetBigActivityConfig(festival) : nullptr;
        const ActivityRaidConfig* window =
            row ? ActivityConfigTable::GetRaidConfig(*row, raid) : nullptr;
        if (window == nullptr)
            return std::nullopt;
        return table->RaidTime(*window);
    };
    static const ActivityPointsSource points;
    ConfigsExtensions::SetActivityPoints(&points);
}

}  // namespace Orvex::Config
