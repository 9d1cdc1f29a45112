// The duel menu's resource ("DuelMenu"), built in code: the three tabs with the arena page and its
// three opponent slots (each with its player card), the reward list with its row template, the
// ranking list of six rows with the own row, and the return and shop buttons; and the opponent
// detail menu ("OpponentDetailNew").
#pragma once

#include "ui/widgets/CardSeams.h"

namespace platform {
class GameObject;
}

namespace Orvex::Duel {

struct DuelLayouts {
    static constexpr int kTabGroup = 3841;
    // Registers the resource.
    static void Register();
    // The widgets of a player card (PlayerDetailBox) under `detail`, and the card on it.
    static void BuildPlayerDetail(platform::GameObject* detail);
    // A card from a seam, named and scaled down into a player card (a bare child without the seam).
    static void SmallCard(platform::GameObject* parent, const char* seam,
                          const UI::CardSeams::Make& make, const char* name, float x, float y);
};

}  // namespace Orvex::Duel
