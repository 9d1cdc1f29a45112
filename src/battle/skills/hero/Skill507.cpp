/*
 * Keeps a shield whose end is set by time, not by the number of blocked hits. Used resets the
 * count, calls AddEffect and schedules FinishShield; in between, OnHurtMiss counts the misses and
 * takes away only the blocking once the count is full, while the bonuses stay until FinishShield.
 * isEffectAdded marks a standing shield: it keeps the bonuses from being added twice, and without
 * it OnHurtMiss and FinishShield do nothing.
 */
#include "battle/skills/hero/Skill507.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "platform/engine/OperationTable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(507, Skill507)

namespace {
constexpr std::uint32_t ATTACK_BUFF = 150;
constexpr std::uint32_t SKILL_REDUCE_BUFF = 122;
constexpr const char* FINISH = "FinishShield";
}  // namespace

void Skill507::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _maxCount = static_cast<std::int32_t>(V(0, 0));
    _duraion = V(0, 1);
    _addAtt = StaticValue;
    // Attached for the life of the skill, not for each shield. SkillDestroy detaches it because
    // the handler captures this.
    _missHook.Attach(*owner, owner->OnHurtMiss, [this](float damage, Person* attacker) {
        return OnHurtMiss(damage, attacker);
    });
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill507::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1035:
            if (HeroRuneLink::Carries(message, 1, 507))
                _maxCount = static_cast<std::int32_t>(message.param[0]);
            break;
        case 1036:
            if (HeroRuneLink::Carries(message, 1, 507))
                _reduceSkillHit = message.param[0];
            break;
        case 1037:
            OnEffectAdded = message.CallBack;
            break;
        default:
            break;
    }
}

void Skill507::Used() {
    SkillBase::Used();
    _missCount = 0;
    if (isEffectAdded)
        DestroyEffect();
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                platform::Vector3::Zero(), 1);
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    AddEffect();
    // The pending end is dropped before a new one is set. With 5 s and uses at 0 s and 3 s the
    // shield ends at 8 s; without the cancel the first call would end it at 5 s.
    CancelInvoke(FINISH);
    Invoke(FINISH, _duraion);
    ShakeCamera(nullptr);
    PlaySound();
    if (OnEffectAdded)
        OnEffectAdded(std::any{true});
}

void Skill507::AddEffect() {
    if (!isEffectAdded) {
        isEffectAdded = true;
        auto* attr = _person->PersonAttr();
        attr->AddBuffValue(ATTACK_BUFF, _addAtt);
        if (_reduceSkillHit > 0) {
            attr->AddBuffValue(SKILL_REDUCE_BUFF, _reduceSkillHit);
            _addSkillReduce = true;
        }
    }
    // Outside the check above because a standing shield may have lost the bit by using up its
    // count, and a new use must block again.
    _person->AddHitLessNormal(MISS_BIT);
}

// Also counts hits that the ordinary hit roll missed while the shield stands.
float Skill507::OnHurtMiss(float damage, Person*) {
    if (!isEffectAdded)
        return damage;
    // With a limit of 3 the third miss clears the bit, and that hit itself still deals 0.
    if (++_missCount >= _maxCount)
        _person->RemoveHitlessNormal(MISS_BIT);
    return 0;
}

void Skill507::FinishShield() {
    if (!isEffectAdded)
        return;
    isEffectAdded = false;
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(ATTACK_BUFF, -_addAtt);
    _person->RemoveHitlessNormal(MISS_BIT);
    DestroyEffect();
    // The flag records that this shield added the reduction; a shield that began without rune 1036
    // must not subtract it when the rune arrives meanwhile.
    if (_addSkillReduce) {
        attr->AddBuffValue(SKILL_REDUCE_BUFF, -_reduceSkillHit);
        _addSkillReduce = false;
    }
    if (OnEffectAdded)
        OnEffectAdded(std::any{false});
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillEffectFinish{_person, _cfgData->skillid()});
}

void Skill507::SkillExitS() {
    StopDelayExit();
}

void Skill507::SkillDestroy() {
    SkillBase::SkillDestroy();
    _missHook.Detach();
    FinishShield();
}

const platform::OperationTable* Skill507::Operations() const {
    static const platform::OperationTable table =
        platform::OperationTable(SkillBase::Operations()).Add(FINISH, &Skill507::FinishShield);
    return &table;
}

}  // namespace Orvex::Data
