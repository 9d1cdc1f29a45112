#include "battle/skills/SkillTeamSeams.h"

#include <utility>

namespace Orvex::Data {

namespace {

SkillTeamServices::BossFn& BossSeam() {
    static SkillTeamServices::BossFn fn;
    return fn;
}

}  // namespace

void SkillTeamServices::InstallBoss(BossFn fn) {
    BossSeam() = std::move(fn);
}

Person* SkillTeamServices::Boss() {
    return BossSeam() ? BossSeam()() : nullptr;
}

void SkillTeamServices::Reset() {
    BossSeam() = {};
}

}  // namespace Orvex::Data
