/*
 * Stuns the enemies around the hero in one moment and can strengthen the hero by the number
 * caught. Init fills the inherited fields itself instead of calling SkillBase::Init, so the order
 * of its steps matters. Rune messages replace the stored values afterwards; SkillBegineS just
 * shows the burst, and EnableDamageS applies the statuses with whatever values stand by then.
 */
#include "battle/skills/hero/Skill511.h"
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
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"

namespace Orvex::Data {

ORVEX_SKILL(511, Skill511)

void Skill511::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _person = owner;
    _cfgData = std::move(cfgData);
    _skillData = std::move(skillData);
    _circle = SkillRangeCircle::FromArea(*owner, *_cfgData);
    _skillRange = _circle;
    // A level outside the rows would read past them: the base's clamp, with its error line.
    _levelIndex = SkillLevel::Index(*_cfgData, _skillData->level, true);
    // V and S look up the row at _levelIndex, so the index has to be set before this point.
    _stunTime = V(0, 0);
    _skillAttr.Init(_cfgData->cooldown(), 1, owner->PersonAttr(), S(0, 0));
    if (_skillData->ActiveInitCd)
        _skillCd->SkillUsed(_skillData->InitCD);
    // Read after _skillAttr.Init, which was given the row's cool-down, so the maximum is the
    // attribute's value and not the raw number from the row.
    _skillCd->MaxCD = _skillAttr.SkillCD();
    _skillCd->MaxCastCD = _cfgData->casting();
    SR = 0;
    StaticValue = 0;
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill511::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1055:
            // Radius and callback are taken together, so the rune's burst is not shown with the
            // old radius.
            if (HeroRuneLink::Carries(message, 1, 511)) {
                _circle->Radius = message.param[0];
                PlayEffectCallBack = message.CallBack;
            }
            break;
        case 1056:
            if (HeroRuneLink::Carries(message, 1, 511))
                _stunTime = message.param[0];
            break;
        case 1057:
            if (HeroRuneLink::Carries(message, 3, 511)) {
                _addAtkRation = message.param[0];
                _addAtkDuration = message.param[1];
                _addStatus = HeroRuneLink::TruncatedId(message.param[2]);
            }
            break;
        default:
            break;
    }
}

void Skill511::SkillBegineS() {
    // The return keeps the default burst from playing on top of the rune's. The callback gets an
    // empty std::any, so it has no object to read from it.
    if (PlayEffectCallBack) {
        PlayEffectCallBack(std::any{});
        return;
    }
    BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 3, 1, true);
}

void Skill511::EnableDamageS() {
    ShakeCamera(nullptr);
    auto* attack = _person->personAtk();
    const auto targets =
        _circle->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (targets.empty())
        return;
    const std::uint32_t stun = SkillLevel::EnemyStatus(*_cfgData, 0);
    for (Person* target : targets) {
        auto* attr = target->PersonAttr();
        // A target that fails this test gets no stun but still counts in targets.size() below.
        if (attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
            target->TryAddEffect(stun, {std::any(attr->ControllTime(_stunTime))});
    }
    // With a value of 0.05 and 4 enemies in the circle the strength is 4 × 0.05 = 0.2. An empty
    // circle has returned above, so a miss gives the hero nothing.
    if (_addAtkRation > 0)
        _person->TryAddEffect(_addStatus,
                              {std::any(static_cast<float>(targets.size()) * _addAtkRation),
                               std::any(_addAtkDuration)});
}

}  // namespace Orvex::Data
