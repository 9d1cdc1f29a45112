/*
 * Holds the one table of seams, empties it on request and logs the name of a seam that was called
 * with nothing installed. Call in the header hands Skipped to Flint::SeamCall as the reporter, and
 * the slot list at the end sorts the members by area.
 */
#include "ui/menu/MenuSeams.h"

#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::UI {

MenuSeams& MenuSeams::Current() {
    static MenuSeams seams;
    return seams;
}

void MenuSeams::Reset() {
    // Assigns over the same object, so references taken from Current() stay valid while the
    // callables they held are gone.
    Current() = MenuSeams{};
}

void MenuSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log(std::string("menu seam not installed: ") + std::string(name),
                         Flint::FlintLogType::UI);
}

// Each seam member stands here once, under one area name.
ORVEX_SEAM_SLOTS(MenuSeams, MenuSeams::Current(),
                 ("guide", GuideManagerExists, HideGuideMask, CheckUnfinishedGuide, HasCurrentGuide,
                  OnBattleMenuActive, InitTimelineDialog, MenuRouteName),
                 ("guide/plot", PlotMenuDue),
                 ("hub", ShowButtonBarLayout, ButtonBarIsTovrik, ResetMainMenuFrame,
                  SetTownCameraEnabled, PressFightButton),
                 ("battle/flow", TownViewApplies, PlayBattleMusic, PlayMainMusic),
                 ("battle/hud", HideBattleTips, PressCastleButton),
                 ("battle/effects", ClearToFuzzy, FuzzyToClear, SetFuzzy),
                 ("battle/camera", WorldPosToUIPos),
                 ("battle/team", InitSkin, ChangeBody, ChangeWing, ChangeHat, ChangeWeapon,
                  ChangeEffectScale, BeBRDF, SetWeaponTrail, ModelView),
                 ("app", SignedInSummary), ("battle/monsters", BossAnimation),
                 ("supporters", SupporterAni));

}  // namespace Orvex::UI
