/*
 * Extends Skill6132 with a second status on the same persons, keeping the parent's damage status
 * and its order: damage first, reduction after.
 */
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill6132.h"

namespace Orvex::Data {

ORVEX_SKILL(6133, Skill6133)

void Skill6133::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    Skill6132::Init(owner, std::move(cfgData), std::move(skillData));
    // The row holds the reduction's size; the status takes it negative.
    reduceDamage = -SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
}

void Skill6133::OnHitBySkill6030(const MessageParamHitBySkill6030& message) {
    Skill6132::OnHitBySkill6030(message);
    // The parent's own check ends only the parent's call, so ownership is tested again here.
    if (!Mine(message))
        return;
    // Index 1 is the row's second enemy status; the parent uses index 0. A row value of 0.2
    // arrives in it as -0.2.
    const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 1);
    for (Person* person : message.hits)
        person->TryAddEffect(status, {std::any(reduceDamage)});
}

}  // namespace Orvex::Data
