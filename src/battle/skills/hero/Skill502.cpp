/*
 * Each use starts timed messages that drive the start, damage and exit steps, and Reset and
 * SkillDestroy stop them. Rune messages only store values; the damage step reads them and picks
 * one of three ways to hit the enemies in the circle: a ratio per distance, one ratio with a stun,
 * or one plain ratio.
 */
#include "battle/skills/hero/Skill502.h"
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
#include "platform/base/Vector3.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(502, Skill502)

void Skill502::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _circle = SkillRangeCircle::FromArea(*owner, *cfgData);
    _skillRange = _circle;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // Equal values mean no fall-off. Only a 1010 message moves _maxSR away, while _minSR keeps the
    // row's ratio for the rim.
    _maxSR = _minSR = V(0, 0);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnChangeSkillSR(m); }, _Subs);
}

void Skill502::OnChangeSkillSR(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1010:
            if (HeroRuneLink::Carries(message, 1, 502)) {
                _maxSR = message.param[0];
                PlayEffectCallBack = message.CallBack;
            }
            break;
        case 1011:
            if (HeroRuneLink::Carries(message, 1, 502)) {
                // Truncated towards zero, so 1.9 adds one charge. The most and the charges at hand
                // rise together: with 2 extra, 1 of 3 becomes 3 of 5.
                const auto extra = static_cast<std::int32_t>(message.param[0]);
                _skillCd->MaxSaveCount += extra;
                _skillCd->CurrentSaveCount.SetValue(_skillCd->CurrentSaveCount.Value() + extra);
            }
            break;
        case 1012:
            if (HeroRuneLink::Carries(message, 3, 502)) {
                _skillAttr._SkillRatio.SetValue(message.param[0]);
                _stunTime = message.param[1];
                // Rune parameters travel as floats, so the status id has to be turned back into an
                // integer.
                _stunEffect = HeroRuneLink::TruncatedId(message.param[2]);
            }
            break;
        default:
            break;
    }
}

void Skill502::Used() {
    SkillBase::Used();
    _sendMsg.SendMsgOneDamage(0, 0.1f, 0.5f, 0.51f, 0.6f, this);
}

void Skill502::SkillBegineS() {
    // A rune's look replaces the skill's own effect entirely; effect is not assigned here in that
    // case.
    if (PlayEffectCallBack) {
        PlayEffectCallBack(std::any{});
        return;
    }
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 3,
                                                platform::Vector3::Zero(), _person->ViewScale());
}

void Skill502::EnableDamageS() {
    auto* attack = _person->personAtk();
    const auto targets =
        _circle->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    const std::uint32_t skillId = _cfgData->skillid();
    // The fall-off is tested first, so while the two ratios differ the stun branch is not reached.
    if (_maxSR != _minSR) {
        if (targets.empty())
            return;
        const float radius = _circle->Radius;
        const auto here = _person->cachedTransform()->Position();
        for (Person* target : targets) {
            const float d =
                platform::Vector3::Distance(target->cachedTransform()->Position(), here);
            // A circle without a radius has no fall-off: its one ratio is the centre's.
            const float ratio = radius > 0 ? _maxSR - d * (_maxSR - _minSR) / radius : _maxSR;
            // The ratio lives in the shared _skillAttr, so it must be set before each hit and
            // targets are struck one by one. With _maxSR 3, _minSR 1 and radius 4, a target at
            // distance 2 takes 3 - 2 * 2 / 4 = 2, and one at the rim takes 1.
            _skillAttr._SkillRatio.SetValue(ratio);
            bool isDie = false;
            SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, skillId, true, false,
                                       false);
        }
    } else if (_stunTime > 0) {
        if (targets.empty())
            return;
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, skillId, false, false);
        for (Person* target : targets) {
            auto* attr = target->PersonAttr();
            // Damage has already been dealt to the whole list; a target that fails the control
            // check just goes without the stun. The target's own attributes turn _stunTime into
            // the seconds passed on.
            if (attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                target->TryAddEffect(_stunEffect, {std::any(attr->ControllTime(_stunTime))});
        }
    } else if (!targets.empty()) {
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, skillId, false, false);
    }
    // The plain branch gets here even with no enemy in the circle; the other two return first.
    ShakeCamera(nullptr);
}

void Skill502::SkillDestroy() {
    SkillBase::SkillDestroy();
    // Pending messages carry a pointer to this skill, so they are stopped with it.
    _sendMsg.StopAllCoroutine();
}

void Skill502::Reset() {
    SkillBase::Reset();
    _sendMsg.StopAllCoroutine();
}

}  // namespace Orvex::Data
