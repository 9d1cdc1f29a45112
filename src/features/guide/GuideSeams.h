// What the guide triggers and the new-function notices read of the owners built beside them: the
// guide manager (GuideManager2) and the town's main menu and bottom bar, with the building request
// the upgrade poll makes. Each owner installs its part. An unset entry answers as a build without
// its owner: no guide starts, guides count as disabled and none as current, the notices fly to no
// button, the vault hand-over falls back to the guide itself, and a due upgrade is logged once.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class Transform;
}

namespace Orvex::Guide {

struct GuideSeams {
    // --- GuideManager2 ---
    std::function<void(std::uint32_t guideId)> TriggerGuide;
    std::function<bool()> GuideEnabled;
    std::function<bool()> HasCurrentGuide;  // CurrentGuide is set

    // --- the main menu (MainMenuLogic) and the bottom bar (BottomBarLogic) ---
    std::function<platform::Transform*()> PortalButton;   // MainMenuLogic.btnPortal
    std::function<platform::Transform*()> LibraryButton;  // MainMenuLogic.btnLibrary
    std::function<platform::Transform*()> LeagueButton;   // BottomBarLogic.BtnLeague
    // MainMenuLogic.EnableUnlockVaultButton: its vault countdown button takes over guide 2100.
    std::function<void()> EnableUnlockVaultButton;
    // OXRestClient.FinishUpgrade(building id) without callback.
    std::function<void(std::uint32_t buildingId)> FinishUpgrade;

    static GuideSeams& Current();
    static void Reset();

    // The guide manager's answers with their neutral values.
    static void Trigger(std::uint32_t guideId);
    static bool Enabled();
    static bool HasCurrent();
};

}  // namespace Orvex::Guide
