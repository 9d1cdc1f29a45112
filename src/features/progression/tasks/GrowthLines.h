// The growth lines in the order their cells are listed, shared by the daily task screen's growth tab
// and the growth-task activity page, and the name a cell takes after its claim.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Config {
class GrowthTaskConfigTable;
}
namespace Orvex::Data {
class GrowthData;
}

namespace Orvex::Tasks {

// Descending ratio order as the runtime's double comparison gives it: a 0/0 ratio (NaN) comes last.
bool HigherRatio(double a, double b);

struct GrowthLineEntry {
    std::shared_ptr<Data::GrowthData> Line;
    int Group;  // 1 the current step is claimable, 2 in progress, 3 every step claimed
};

// First adds to the player's growth lines every line of `table` they lack (table order, Reward 0);
// then the lines by progress ratio (measure / target), highest first, then by id, lowest first,
// grouped 1, 2, 3 in that order. A line the table lacks is logged and left out.
std::vector<GrowthLineEntry> OrderedGrowthLines(const Config::GrowthTaskConfigTable& table);

// The name that places a line's cell in its group after a claim: "1000", "2000" or "3000".
std::string GrowthCellName(const Data::GrowthData& line);

}  // namespace Orvex::Tasks
