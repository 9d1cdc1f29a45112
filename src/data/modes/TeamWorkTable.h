// The group raid table: series id to the raids fought together in rooms, on the shared raid-table
// operations.
#pragma once

#include "Configs/TeamWork.pb.h"
#include "data/modes/RaidStageTable.h"

namespace Orvex::Config {

class TeamWorkTable final : public RaidStageTable<TeamWorkTable, TeamWork> {
public:
    ORVEX_CONFIG_TABLE(TeamWorkTable)
    static constexpr std::string_view kTableName = "TeamWork";
};

extern template class RaidStageTable<TeamWorkTable, TeamWork>;

}  // namespace Orvex::Config
