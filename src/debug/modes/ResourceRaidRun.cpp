#include "debug/modes/ResourceRaidRun.h"

#include <string>
#include <utility>

#include "data/activities/ActivityType.h"
#include "debug/modes/ModeDriver.h"

namespace Orvex::Debug {
namespace {

// The festival that holds the resource raid's window.
constexpr auto kResourceRaidFestival = Config::ActivityType::Peachblossom;

// The peach-blossom festival's resource raid, the first box its raid page offers for today's kind,
// with the chooser's loadout.
void EnterResourceRaidLine() {
    ModeRoutes::EnterFestivalRaid(
        static_cast<int>(kResourceRaidFestival),
        {{"raidPage/raidPages/resourceRaid/boxes/boxPref(Clone)[1]/btnChallenge"}});
}

std::optional<bool> ResourceRaidReported(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

}  // namespace

void RegisterResourceRaidRun() {
    ORVEX_MODE_RUN("resource-raid", &EnterResourceRaidLine, &ModeRoutes::Press,
                   &ResourceRaidReported);
}

}  // namespace Orvex::Debug
