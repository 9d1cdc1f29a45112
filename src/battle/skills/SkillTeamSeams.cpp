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

struct TowerSeam {
    SkillTeamServices::TowerFloorWatch watch;
    bool told = false;  // the missing watch was logged
};

TowerSeam& Tower() {
    static TowerSeam seam;
    return seam;
}

}  // namespace

void SkillTeamServices::InstallTowerFloorWatch(TowerFloorWatch watch) {
    Tower().watch = std::move(watch);
}

void SkillTeamServices::AddTowerFloorWatch(platform::GameObject& object) {
    auto& seam = Tower();
    if (seam.watch.add) {
        seam.watch.add(object);
    } else if (!seam.told) {
        seam.told = true;
        Flint::FlintLog::Log("tower floor watch not installed: ghosts stay at floor changes");
    }
}

void SkillTeamServices::RemoveTowerFloorWatch(platform::GameObject& object) {
    if (Tower().watch.remove)
        Tower().watch.remove(object);
}

void SkillTeamServices::InstallBoss(BossFn fn) {
    BossSeam() = std::move(fn);
}

Person* SkillTeamServices::Boss() {
    return BossSeam() ? BossSeam()() : nullptr;
}

void SkillTeamServices::Reset() {
    BossSeam() = {};
    Tower() = {};
}

ORVEX_SEAM_SLOT("SkillTeamServices.Boss", "battle/monsters", BossSeam());
ORVEX_SEAM_SLOTS_AS("SkillTeamServices.TowerFloorWatch", SkillTeamServices::TowerFloorWatch,
                    Tower().watch, ("tower", add, remove));

}  // namespace Orvex::Data
