/*
 * Launches bolts at the enemies around the supporter and puts a delayed blast on those they reach.
 * Init reads the blast's duration and registers for the passive's link, which only switches
 * `_explodeHurt`; UseSupportSkill passes both on through the bolts' callback.
 */
#include "battle/skills/support/Skill6730.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(6730, Skill6730)

void Skill6730::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 0,
        [this](const std::vector<float>&) { _explodeHurt = true; }, _Subs);
}

void Skill6730::InitProc() {
    BattleServices::AddToPreload(FLY_EFFECT_NAME);
    BattleServices::AddToPreload(EXPLODE_EFFECT_NAME);
    SkillBaseSupport::InitProc();
}

void Skill6730::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // From here on `target` plays no part: the bolts pick their aims from the enemy list, so a
    // null target does not hold them back.
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 2,
                                       platform::Vector3::Zero(), 1);
    // The callback reads the fields when it runs, so a link made while a bolt is in flight counts
    // for its blast.
    _bolts.SpawnAll(*_person, SupportSkills::Enemies(*_person), [this](Person& aimed) {
        aimed.TryAddEffect(
            SkillLevel::EnemyStatus(*_cfgData, 0),
            DelayedBlastBolts::BlastParam(_duration, *_person, _cfgData->cooldown(), SR,
                                          StaticValue, _cfgData->skillid(), IsPhysicalHurt(),
                                          EXPLODE_EFFECT_NAME, _explodeHurt));
    });
}

void Skill6730::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    // The callbacks hold a pointer to this skill, so bolts in flight must end with it.
    _bolts.EndAll();
}

}  // namespace Orvex::Data
