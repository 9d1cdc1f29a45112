// GuideManager2: decides which step guide shows. It starts guides by id, keeps one current guide
// that gives way only to a higher priority, resumes the player's unfinished guides after login and
// whenever a menu becomes current, leads the player along the menu route to the guide's target,
// records guides unfinished and finished on the device and the game server, and drives the overlay.
// Guides of ids 10000 and above are special scenes: the manager only places their template.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Config {
class OneGuideEntry;
class OneMenu;
}  // namespace Orvex::Config

namespace Orvex::UI {
class MenuBase;
class UIManager;
}  // namespace Orvex::UI

namespace Orvex::Guide {

class GuideDialogMenu2;

class GuideManager2 : public Flint::FlintSingleton<GuideManager2>, public Flint::IManager {
public:
    static constexpr const char* GuideMenuName = "GuideDialogMenu2";
    static constexpr std::uint32_t FirstSceneGuideId = 10000;
    // Finger guides that offer no skip.
    static const std::vector<std::uint32_t> NOT_SKIP_ID;

    GuideManager2();
    GuideManager2(const GuideManager2& other);
    PLATFORM_CLONABLE(GuideManager2)
    ~GuideManager2() override;

    // Start of a run and of each login: the guides are enabled and the trigger manager is added.
    void Init();
    // Logout: the overlay is destroyed and the placed scenes are forgotten.
    void ClearAndReset() override;

    bool GuideEnabled = false;
    std::vector<std::uint32_t>
        UnreportedGuides;  // MarkLater guides finished since Init; never sent

private:
    void RecordFinished(std::uint32_t id);
    // Held guides, true once their step completed.
    std::unordered_map<std::uint32_t, bool> _held;

public:
    const Config::OneGuideEntry* CurrentGuide() const { return _current.get(); }
    // The priority rule, then the continue step; null clears.
    void SetCurrentGuide(const Config::OneGuideEntry* entry);

    void TriggerGuide(std::uint32_t id);
    // TriggerGuide, then waits while the guide is current and unfinished; then `continueWork`.
    platform::Routine TriggerGuideAndWait(std::uint32_t id, std::function<void()> continueWork);
    // The resume pass.
    void CheckUnfinishedGuide();
    // The continue step.
    void continueGuide();
    void markGuideComplete(std::uint32_t id);
    void ForceMarkGuideComplete(std::uint32_t id);
    // A guide whose step waits for the server: its completion is recorded only once the server
    // accepted the step (ReleaseHeld true); refused, it stays unfinished and is offered again.
    // While held the resume pass does not show it.
    void HoldFinish(std::uint32_t id);
    void ReleaseHeld(std::uint32_t id, bool accepted);
    bool isGuideFinished(std::uint32_t id) const;
    static const Config::OneGuideEntry* getGuideEntry(std::uint32_t id);

    void showGuideMask(const std::string& menuName, const std::string& widgetName, bool block,
                       bool middleRoute);
    void showBackGuideMask();
    void hideGuideMask();
    // The overlay, opened unmanaged in the global group on first use; null without that group.
    GuideDialogMenu2* GuideMenu();

    // Runs a routine owned by the manager (the overlay's story and auto finish).
    void Run(platform::Routine routine) { StartCoroutine(std::move(routine)); }

    bool SceneGuidePlaced(std::uint32_t id) const { return _prefabLoaded.contains(id); }

    // The group guides look at: the main-menu group while its root is active, else the battle group.
    static UI::UIManager* ActiveGroup(bool inHierarchy);
    // Whether the screen shows the route's menu in its state (the main menu is moved to it).
    static bool isRouteMatch(const Config::OneMenu* route, UI::UIManager* group);

    void OnDestroy() override;

private:
    bool isMatchTargetRoute();
    // The matched route on the way (where the player is) and the route one step closer to the target.
    bool isMatchMiddleRoute(const Config::OneMenu*& matched, const Config::OneMenu*& next);
    void PlaceSceneGuide(const Config::OneGuideEntry& entry);
    void DropCurrent();

    std::unique_ptr<Config::OneGuideEntry> _current;
    std::unordered_map<std::uint32_t, bool> _prefabLoaded;
    platform::WeakRef<GuideDialogMenu2> _guideMenu;
    std::vector<platform::rx::Disposable> _loads;
};

// Keeps guides paused while it is active.
class GuideController : public Flint::FlintBehaviour {
public:
    GuideController() = default;
    GuideController(const GuideController&) = default;
    PLATFORM_CLONABLE(GuideController)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvex::Guide
