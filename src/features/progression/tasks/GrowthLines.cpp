/*
 * Puts the player's growth lines into display order and names their cells after a claim. Both
 * paths use GroupOf, so a cell's group after a claim follows the same rule as in the list.
 */
#include "features/progression/tasks/GrowthLines.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/progression/GrowthTaskConfigTable.h"
#include "features/progression/tasks/DailyTaskItem.h"
#include "framework/FlintLog.h"
#include "state/model/UserData.h"
#include "state/records/GrowthData.h"

namespace Orvex::Tasks {
namespace {

// Reward counts the steps already claimed and is tested first: 4 of 4 claimed is group 3 even if
// the measure still meets the target.
int GroupOf(const Data::GrowthData& line, int steps, bool complete) {
    if (line.Reward()->Value() >= steps)
        return 3;
    return complete ? 1 : 2;
}

}  // namespace

// NaN ranks below every number and equal to itself. A plain comparison would make it tie with
// everything, which breaks the consistent ordering that sorting requires.
bool HigherRatio(double a, double b) {
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a > b;
}

std::vector<GrowthLineEntry> OrderedGrowthLines(const Config::GrowthTaskConfigTable& table) {
    Data::UserData& user = Data::UserData::Instance();
    auto& lines = *user.GrowthTasks();
    for (const auto& e : table.Contents()) {
        const std::uint32_t id = e.key();
        // Missing lines are added to the player's own list, so they persist after this call.
        if (!Data::FindFirst(user.GrowthTasks(),
                             [id](const Data::GrowthData& g) { return g.ID() == id; })) {
            auto line = std::make_shared<Data::GrowthData>();
            line->SetID(id);
            lines.Add(line);
        }
    }
    struct Sorted {
        GrowthLineEntry Entry;
        double Ratio;
    };
    std::vector<Sorted> sorted;
    for (const auto& line : lines) {
        if (!line)
            continue;
        try {
            const int steps = table.GetGrowthTaskConfig(line->ID()).growthtask_size();
            const std::int32_t measure = DailyTaskItem::GetCurrentGrowth(*line);
            const std::int32_t target = DailyTaskItem::GetGrowthTaskTarget(*line);
            sorted.push_back({{line, GroupOf(*line, steps, measure >= target)},
                              static_cast<double>(measure) / static_cast<double>(target)});
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());  // that line gets no cell
        }
    }
    // Neither ratio being higher means a tie, which the id settles: 5/10 and 1/2 are both 0.5, so
    // the lower id comes first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.Entry.Group != b.Entry.Group)
            return a.Entry.Group < b.Entry.Group;
        if (HigherRatio(a.Ratio, b.Ratio))
            return true;
        if (HigherRatio(b.Ratio, a.Ratio))
            return false;
        return a.Entry.Line->ID() < b.Entry.Line->ID();
    });
    std::vector<GrowthLineEntry> ordered;
    ordered.reserve(sorted.size());
    for (const Sorted& s : sorted)
        ordered.push_back(s.Entry);
    return ordered;
}

std::string GrowthCellName(const Data::GrowthData& line) {
    int steps = 0;
    try {
        if (const auto table = Config::GrowthTaskConfigTable::Instance())
            steps = table->GetGrowthTaskConfig(line.ID()).growthtask_size();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    // If the lookup failed, steps is still 0, so a line with no claims also gets "3000".
    return std::to_string(GroupOf(line, steps, DailyTaskItem::IsGrowthTaskComplete(line)) * 1000);
}

}  // namespace Orvex::Tasks
