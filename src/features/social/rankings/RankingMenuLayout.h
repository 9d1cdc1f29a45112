// The ranking screen's resource ("RankingListMenu"), built in code: three tabs, three lists of seven
// rows each with a RankingBox, the own rows of the player lists and the return button.
#pragma once

namespace Orvex::Encounters {

struct RankingMenuLayout {
    static constexpr int kTabGroup = 3621;
    // Registers the resource.
    static void Register();
};

}  // namespace Orvex::Encounters
