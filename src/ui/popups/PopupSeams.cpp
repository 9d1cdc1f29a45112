/*
 * Holds the one process-wide set of seams that the pop-ups call through. Reset assigns a newly
 * built set over it, so references from Current stay valid while the slots become empty again.
 */
#include "ui/popups/PopupSeams.h"

#include "framework/SeamRegistry.h"

namespace Orvex::UI {

PopupSeams& PopupSeams::Current() {
    static PopupSeams seams;
    return seams;
}

void PopupSeams::Reset() {
    Current() = PopupSeams{};
}

ORVEX_SEAM_SLOTS(PopupSeams, PopupSeams::Current(),
                 ("battle/flow", IsGameStart, IsRunBackGround, CurrentMode, QuitGame, RestoreGame),
                 ("hub", ClickShopBuilding, PressFightButton), ("shop/market", SuperMarketToCharge),
                 ("shop/blackmarket", LimitGiftAvailable), ("ui/popups", RouteFollowUp),
                 ("raid", GroupRaidGetRoom), ("app", SetWebPageUrl),
                 ("battle/hud", HideArtFontBurst));

}  // namespace Orvex::UI
