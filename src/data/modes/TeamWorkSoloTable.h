// The solo raid table: the raids fought alone with a saved loadout, under the group raids' series
// ids, on the shared raid-table operations.
#pragma once

#include "Configs/TeamWorkSolo.pb.h"
#include "data/modes/RaidStageTable.h"

namespace Orvex::Config {

class TeamWorkSoloTable final : public RaidStageTable<TeamWorkSoloTable, TeamWorkSolo> {
public:
    ORVEX_CONFIG_TABLE(TeamWorkSoloTable)
    static constexpr std::string_view kTableName = "TeamWorkSolo";
};

extern template class RaidStageTable<TeamWorkSoloTable, TeamWorkSolo>;

}  // namespace Orvex::Config
