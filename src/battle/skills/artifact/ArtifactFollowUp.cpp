/*
 * Runs one timed strike in two steps: the begin plays the effect and calls the collected
 * callbacks, and the damage step hits the fan and calls OnStruck if anyone was there. InitStage
 * has to come first.
 */
#include "battle/skills/artifact/ArtifactFollowUp.h"

#include "Configs/Skill.pb.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

void ArtifactFollowUp::InitStage(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                 std::shared_ptr<PersonSkillData> skillData) {
    // The level and the row are read before the Init call, which moves both pointers away.
    const int index = SkillLevel::Index(*cfgData, skillData->level, true);
    SR = SkillLevel::V(*cfgData, index, 0, 0);
    _skillRange = SkillRangeFan::FromArea(*owner, *cfgData);
    SkillBaseOnce::Init(owner, std::move(cfgData), std::move(skillData));
    ArtifactSkills::CollectCallBacks(owner, 4052, OnSkillUse, _Subs);
}

void ArtifactFollowUp::SkillBegineS() {
    ArtifactSkills::PlayAt(*_person, effectPrefab(), 2);
    // The argument is an empty std::any, which a callback testing it with ArtifactSkills::Struck
    // ignores.
    ArtifactSkills::CallAll(OnSkillUse, {});
}

void ArtifactFollowUp::EnableDamageS() {
    ShakeCamera(nullptr);
    if (!ArtifactSkills::Strike(*_person, _skillRange, _skillAttr, _cfgData->skillid(), true)
             .empty())
        OnStruck();
}

}  // namespace Orvex::Data
