/*
 * Turns the blast's announcement into statuses on the persons it hit. The shared Init prepares the
 * hit values and subscribes; each message then reaches the virtual OnHitBySkill6030, where Mine
 * drops the blasts of other owners.
 */
#include "battle/skills/support/Skill6132.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(6132, Skill6132)

void Skill6130Passive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                            std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    // Needs the base Init first for _cfgData, _levelIndex and _person, and comes before the
    // subscription so that a handler finds the values filled.
    _skillAttr.Init(0, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(),
                    StaticValue);
    // The lambda captures this, so the subscription is tied to _Subs and must not outlive the
    // passive.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamHitBySkill6030>()
        .Subscribe([this](const MessageParamHitBySkill6030& m) { OnHitBySkill6030(m); })
        .AddTo(_Subs);
}

bool Skill6130Passive::Mine(const MessageParamHitBySkill6030& message) const {
    return message.owner == _person;
}

float Skill6130Passive::HitValue(Person* person) {
    auto* skills = _person->personSkill();
    // Without a skill component no draw is made and the plain value is used.
    const bool critical = skills != nullptr && skills->IsCritcal(person, _cfgData->skillid());
    return critical ? _skillAttr.SkillAttackPhysicalCritical : _skillAttr.SkillAttackPhysical;
}

void Skill6132::OnHitBySkill6030(const MessageParamHitBySkill6030& message) {
    if (!Mine(message))
        return;
    const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
    for (Person* person : message.hits)
        person->TryAddEffect(status, {std::any(HitValue(person)), std::any(_person)});
}

}  // namespace Orvex::Data
