// What the guide triggers and the new-function notices read of the owners built beside them: the
// guide manager (GuideManager2) and the town's main menu and bottom bar, with the building request
// the upgrade poll makes. Each owner installs its part. An unset entry answers as a build without
// its owner: no guide starts, guides count as disabled and none as current, the notices fly to no
// button, the vault hand-over falls back to the guide itself, a due upgrade is logged once, and the
// scripted town guides skip their show, camera move or menu as without a town.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class Routine;
class Transform;
}  // namespace platform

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
    // Hub::FinishUpgrade(building id) without callback.
    std::function<void(std::uint32_t buildingId)> FinishUpgrade;
    // The main menu's vault unlock show; an empty routine without a main menu.
    std::function<platform::Routine()> PlayVaultUnlock;
    // The town camera's move to a building (a type; outside 1 to 9 the library), `arrived` at its
    // end; false without a town scene, when `arrived` never runs.
    std::function<bool(std::uint32_t building, std::function<void()> arrived)> MoveTownCamera;
    // The button menu shown again without the magic book, its buttons unlocked.
    std::function<void()> ShowButtonMenu;

    static GuideSeams& Current();
    static void Reset();

    // The guide manager's answers with their neutral values.
    static void Trigger(std::uint32_t guideId);
    static bool Enabled();
    static bool HasCurrent();
};

}  // namespace Orvex::Guide
