// VaultSeams: what the vault screens and the artifact unlock animation ask of areas built later:
// the main menu's vault countdown, the vault's building page, the guide manager and the plot book.
// A seam nobody installed logs its name once and does nothing (answers the neutral value).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/SeamCall.h"

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Artifacts {

struct VaultSeams {
    // MainMenuLogic.StartArtifactTimer on the open main menu: the timed unlock of artifact 1 starts
    // now (ArtifactUnlockTime, BeginUnlockArtifact) and its countdown shows.
    std::function<void()> StartArtifactTimer;
    // The current text of the main menu's vault countdown (MainMenuLogic.Instance.CountDownText).
    std::function<std::string()> CountDownText;
    // BuildingUpgradeMenu.RefreshUpgradeCondition on the vault's building page.
    std::function<void(UI::MenuBase& buildingPage)> RefreshUpgradeCondition;
    // GuideManager2.TriggerGuide.
    std::function<void(std::uint32_t guideId)> TriggerGuide;
    // With the main menu open: the UI back to it and the town's building click on the vault.
    std::function<void()> OpenVaultFromMainMenu;
    // PlotMenuLogic.SetStartTab on the opened plot book.
    std::function<void(UI::MenuBase& plotMenu, std::int32_t tab)> SetPlotStartTab;

    static VaultSeams& Current();
    // Removes every seam and forgets which were logged.
    static void Reset();

    // The seam's call, or the neutral value (logged once per name) when it is not installed.
    template <class R, class... Args, class... Given>
    static R Call(std::string_view name, const std::function<R(Args...)>& seam, Given&&... args) {
        return Flint::SeamCall(&VaultSeams::Skipped, name, seam, std::forward<Given>(args)...);
    }

private:
    static void Skipped(std::string_view name);
};

}  // namespace Orvex::Artifacts
