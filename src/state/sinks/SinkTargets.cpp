/*
 * Routes calls that leave the player state through slots that owners fill at run time. Current()
 * gives the installed SinkTargets or a base instance whose methods are the fallbacks. The base
 * PlayStory and BuildingChanged forward to their own std::function slot, and a call that finds no
 * implementation ends in NotInstalled. The slots are separate from the target object, so Install()
 * neither clears nor replaces the player or the watcher.
 */
#include "state/sinks/SinkTargets.h"

#include <set>
#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// Function-local, so the slot is built on first use and an owner may install from a static
// initialiser in another file.
std::shared_ptr<SinkTargets>& Installed() {
    static std::shared_ptr<SinkTargets> installed;
    return installed;
}

std::function<void(std::uint32_t)>& StoryPlayer() {
    static std::function<void(std::uint32_t)> player;
    return player;
}

std::function<void(std::uint32_t, bool)>& BuildingWatcher() {
    static std::function<void(std::uint32_t, bool)> watcher;
    return watcher;
}

}  // namespace

void SinkTargets::NotInstalled(std::string_view name) {
    // The transparent comparison lets contains() search by string_view, so a name already logged
    // costs no string copy.
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("SinkTargets: ") + std::string(name) +
                                " is not installed");
}

void SinkTargets::UpdateHeroTaskProgress() {
    NotInstalled("HeroTaskRequests.UpdateHeroTaskProgress");
}
void SinkTargets::PlayStory(std::uint32_t storyId) {
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (const auto& player = StoryPlayer()) {
        player(storyId);
        return;
    }
    NotInstalled("story player");
}
void SinkTargets::InstallStoryPlayer(std::function<void(std::uint32_t)> player) {
    StoryPlayer() = std::move(player);
}
void SinkTargets::BuildingChanged(std::uint32_t buildingId, bool upgradeStarted) {
    if (const auto& watcher = BuildingWatcher()) {
        watcher(buildingId, upgradeStarted);
        return;
    }
    NotInstalled("building timers");
}
void SinkTargets::InstallBuildingWatcher(std::function<void(std::uint32_t, bool)> watcher) {
    BuildingWatcher() = std::move(watcher);
}

SinkTargets& SinkTargets::Current() {
    static SinkTargets standIns;
    // The reference is good only while the same targets stay installed, so fetch it for each use
    // rather than keeping it across an Install().
    return Installed() ? *Installed() : standIns;
}

void SinkTargets::Install(std::shared_ptr<SinkTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(SinkTargets, SinkTargets::Current(), ("tasks", false, UpdateHeroTaskProgress),
                   ("guide", StoryPlayer(), PlayStory),
                   ("hub", BuildingWatcher(), BuildingChanged));

}  // namespace Orvex::Data
