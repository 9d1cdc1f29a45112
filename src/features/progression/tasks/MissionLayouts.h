// The mission screens' resources, built in code: the board ("CommittalTask") with its row template,
// the assignment menu ("AssignMission") with its slots and card template, and the reward menu
// ("MissionRewardMenu") with its party, reward boxes, marks and bar.
#pragma once

namespace Orvex::Tasks {

struct MissionLayouts {
    // Registers the three resources.
    static void Register();
};

}  // namespace Orvex::Tasks
