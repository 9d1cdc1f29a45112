// What the store's reply-rule views call above the player state: the hero-task progress request,
// the story player and the building timers. Each entry that nobody installed logs its name once and
// drops the call; the owners install their implementation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Orvex::Data {

class SinkTargets {
public:
    virtual ~SinkTargets() = default;

    // The hero tasks' re-evaluation request (HeroTaskRequests.UpdateHeroTaskProgress).
    virtual void UpdateHeroTaskProgress();
    // The story of a newly opened hero-task line: the installed story player's, else logged.
    virtual void PlayStory(std::uint32_t storyId);
    // The story player (the story dialogs install it); empty removes it.
    static void InstallStoryPlayer(std::function<void(std::uint32_t storyId)> player);
    // The building screens' timers and production display after a building changed: the installed
    // watcher's, else logged.
    virtual void BuildingChanged(std::uint32_t buildingId, bool upgradeStarted);
    // The building watcher (the town installs it); empty removes it.
    static void InstallBuildingWatcher(
        std::function<void(std::uint32_t buildingId, bool upgradeStarted)> watcher);

    static SinkTargets& Current();
    // Installs `targets`; null restores the stand-ins.
    static void Install(std::shared_ptr<SinkTargets> targets);

protected:
    static void NotInstalled(std::string_view name);
};

}  // namespace Orvex::Data
