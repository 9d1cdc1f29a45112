// The plot book's place in the client: the manager added by name after login, the menu "PlotMenu"
// (built in code) with its role and its start-tab follow-up, and the plot manager behind the branch
// battles' and the vault's seams. Once per process.
#pragma once

namespace Orvex::Guide {

struct PlotFeature {
    static void Install();
};

}  // namespace Orvex::Guide
