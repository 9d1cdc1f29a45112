/*
 * Expands the story-progress member list and builds its members on construction.
 */
#include "state/records/PlotData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(PlotData, ORVEX_PLOT_DATA_MEMBERS)

PlotData::PlotData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
