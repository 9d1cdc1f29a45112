/*
 * Connects the card seam's duel reward entry to DuelRewardMenu::Show.
 */
#include "features/duel/DuelFeature.h"

#include "features/duel/DuelRewardMenu.h"
#include "ui/widgets/CardSeams.h"

namespace Orvex::Duel {

void DuelFeature::Install() {
    UI::CardSeams::Current().DuelReward = &DuelRewardMenu::Show;
}

}  // namespace Orvex::Duel
