// The duel menu's resource ("DuelMenu"), built in code: the three tabs with the arena page and its
// three opponent slots (each with its player card), the reward list with its row template, the
// ranking list of six rows with the own row, and the return and shop buttons; and the opponent
// detail menu ("OpponentDetailNew").
#pragma once

namespace Orvex::Duel {

struct DuelLayouts {
    static constexpr int kTabGroup = 3841;
    // Registers the resource; once per process.
    static void Register();
};

}  // namespace Orvex::Duel
