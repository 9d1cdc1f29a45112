/*
 * Init reads the two level values and InitProc publishes them with the status id, so Init has to
 * run first.
 */
#include "battle/skills/hero/SelfStatusRune.h"

#include "Configs/Skill.pb.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

void SelfStatusRune::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                          std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    dutaion = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
}

void SelfStatusRune::InitProc() {
    SkillBasePassive::InitProc();
    const std::uint32_t status = _cfgData->statusonself_size() > 0 ? _cfgData->statusonself(0) : 0;
    // A ration of 0.2, a dutaion of 5 and status 31 travel as {0.2, 5, 31}; a float holds whole
    // ids exactly up to 16777216.
    HeroRuneLink::Publish(_person, _cfgData->skillid(),
                          {ration, dutaion, static_cast<float>(status)}, {});
}

}  // namespace Orvex::Data
