/*
 * Settles one strike on the enemies found in the fan at the damage moment. SkillBegineS only shows
 * the effect; EnableDamageS does the rest in a single pass, in which a target's cast is broken
 * before its hit is dealt. The rune messages only fill fields that this pass reads.
 */
#include "battle/skills/hero/Skill508.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"

namespace Orvex::Data {

ORVEX_SKILL(508, Skill508)

void Skill508::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // Built before the base Init because cfgData is moved from there and may no longer be read
    // afterwards.
    range = SkillRangeFan::FromArea(*owner, *cfgData);
    _skillRange = range;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill508::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1042:
            if (HeroRuneLink::Carries(message, 1, 508))
                _cdReduceRation = message.param[0];
            break;
        case 1041:
            if (HeroRuneLink::Carries(message, 3, 508)) {
                _addAtkRation = message.param[0];
                _addAtkdutaion = message.param[1];
                _statusOnSelf = HeroRuneLink::TruncatedId(message.param[2]);
            }
            break;
        case 1040:
            isCritical = true;
            break;
        default:
            break;
    }
}

void Skill508::SkillBegineS() {
    BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 2, 1, false);
}

void Skill508::EnableDamageS() {
    ShakeCamera(nullptr);
    auto* attack = _person->personAtk();
    const auto targets =
        range->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (targets.empty())
        return;
    auto* attr = _person->PersonAttr();
    const std::uint32_t skillId = _cfgData->skillid();
    // A row without an enemy status asks for status 0, which admission refuses.
    const std::uint32_t status =
        _cfgData->statusonenemy_size() > 0 ? _cfgData->statusonenemy(0) : 0;
    bool interrupted = false;
    for (Person* target : targets) {
        if (auto* skills = target->personSkill()) {
            if (skills->BreakDown()) {
                // Set before this target's hit, so the interrupted target itself already takes a
                // critical one. The flag sits on the hero's attributes and holds for the targets
                // after it; those earlier in the list have been hit without it.
                if (isCritical)
                    attr->AllwaysCritcal = true;
                interrupted = true;
            }
            // Applies once per target with skills, interrupted or not: with a full cool-down of 10
            // s and a ratio of 0.1, three such targets take off 3 s.
            if (_cdReduceRation > 0)
                _skillCd->CD.SetValue(_skillCd->CD.Value() - _skillCd->MaxCD * _cdReduceRation);
        }
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, skillId, true, false, true);
        target->TryAddEffect(status, {std::any(STATUS_SECONDS)});
    }
    // Cleared after the loop, or the flag would carry over to the hero's later attacks.
    attr->AllwaysCritcal = false;
    if (interrupted && _addAtkRation > 0)
        _person->TryAddEffect(_statusOnSelf, {std::any(_addAtkRation), std::any(_addAtkdutaion)});
}

}  // namespace Orvex::Data
