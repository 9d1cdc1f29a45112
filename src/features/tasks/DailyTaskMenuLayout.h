// The daily task screen's resource ("DailyTaskMenu"), built in code: the tab strip, the active-point
// bar with its five level boxes and claim button, the two layers with their scroll lists, and the
// cell template each list clones.
#pragma once

namespace Orvex::Tasks {

struct DailyTaskMenuLayout {
    static constexpr int kLevelBoxes = 5;  // boxes for up to five active-point levels

    // Registers the resource; once per process.
    static void Register();
};

}  // namespace Orvex::Tasks
