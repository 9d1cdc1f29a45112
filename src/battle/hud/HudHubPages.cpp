/*
 * Keeps one replaceable callback each for the month card and the season card and runs it on the
 * hub menu passed in.
 */
#include "battle/hud/HudHubPages.h"

#include <utility>

#include "framework/FlintLog.h"

namespace Orvex::Data::HudHubPages {
namespace {

TurnPage& MonthCardPage() {
    static TurnPage turn;
    return turn;
}

TurnPage& SeasonCardPage() {
    static TurnPage turn;
    return turn;
}

}  // namespace

void InstallMonthCardPage(TurnPage turn) {
    MonthCardPage() = std::move(turn);
}

void ShowMonthCardPage(UI::MenuBase& hub) {
    // An empty std::function tests false, so installing one brings the warning back and leaves the
    // hub untouched.
    if (const TurnPage& turn = MonthCardPage())
        turn(hub);
    else
        Flint::FlintLog::LogWarning("HUD: no month-card page for the activity hub");
}

void InstallSeasonCardPage(TurnPage turn) {
    SeasonCardPage() = std::move(turn);
}

void ShowSeasonCardPage(UI::MenuBase& hub) {
    if (const TurnPage& turn = SeasonCardPage())
        turn(hub);
    else
        Flint::FlintLog::LogWarning("no season-card page for the activity hub");
}

}  // namespace Orvex::Data::HudHubPages
