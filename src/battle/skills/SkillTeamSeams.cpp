#include "battle/skills/SkillTeamSeams.h"

#include <utility>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {

namespace {

SkillTeamServices::BossFn& BossSeam() {
    static SkillTeamServices::BossFn fn;
    return fn;
}

std::shared_ptr<TowerFloorWatch>& InstalledWatch() {
    static std::shared_ptr<TowerFloorWatch> installed;
    return installed;
}

bool& WatchMissingTold() {
    static bool told = false;
    return told;
}

}  // namespace

void TowerFloorWatch::Add(platform::GameObject&) {
    // The exchange sets the flag and yields its old value, so only the first call since the start
    // or the last Reset logs.
    if (!std::exchange(WatchMissingTold(), true))
        Flint::FlintLog::Log("tower floor watch not installed: ghosts stay at floor changes");
}

void TowerFloorWatch::Remove(platform::GameObject&) {}

TowerFloorWatch& TowerFloorWatch::Current() {
    static TowerFloorWatch standIn;
    // An installed watch is owned by the slot, so don't hold this reference across Install or
    // Reset, which may destroy it.
    return InstalledWatch() ? *InstalledWatch() : standIn;
}

void TowerFloorWatch::Install(std::shared_ptr<TowerFloorWatch> watch) {
    InstalledWatch() = std::move(watch);
}

void SkillTeamServices::InstallBoss(BossFn fn) {
    BossSeam() = std::move(fn);
}

Person* SkillTeamServices::Boss() {
    // The function is asked anew at each call; calling an empty std::function would throw, hence
    // the test.
    return BossSeam() ? BossSeam()() : nullptr;
}

void SkillTeamServices::Reset() {
    BossSeam() = {};
    InstalledWatch() = nullptr;
    WatchMissingTold() = false;
}

ORVEX_SEAM_SLOT("SkillTeamServices.Boss", "battle/monsters", BossSeam());
ORVEX_SEAM_METHODS(TowerFloorWatch, TowerFloorWatch::Current(), ("tower", false, Add, Remove));

}  // namespace Orvex::Data
