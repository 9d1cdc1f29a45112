/*
 * Adds timed bonuses to the hero and, with a rune, to the supporters, then subtracts them again.
 * Used starts the routine DurationEfect, which calls AddEffect, waits and calls RemoveEffect; both
 * use ApplyToHero and ApplyToSupports with opposite signs, so adding and taking back follow the
 * same path. The _isAdd flag is the state between them: AddEffect does nothing while it is set,
 * RemoveEffect nothing while it is clear.
 */
#include "battle/skills/hero/Skill506.h"
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(506, Skill506)

namespace {
constexpr std::uint32_t ATTACK_BUFF = 150;
constexpr std::uint32_t SKILL_ATTACK_BUFF = 152;
constexpr std::uint32_t CRITICAL_BUFF = 113;
constexpr std::uint32_t ATTACK_SPEED_BUFF = 159;
constexpr std::uint32_t REDUCE_BUFF = 120;

void AddFour(PersonAttribute& attr, float attack, float critical, float speed) {
    attr.AddBuffValue(ATTACK_BUFF, attack);
    attr.AddBuffValue(SKILL_ATTACK_BUFF, attack);
    attr.AddBuffValue(CRITICAL_BUFF, critical);
    attr.AddBuffValue(ATTACK_SPEED_BUFF, speed);
}
}  // namespace

void Skill506::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // The base Init comes first because it sets StaticValue, which serves as the attack bonus
    // here.
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _attactAdd = StaticValue;
    _critialAdd = V(0, 0);
    _attackSpeedAdd = V(0, 1);
    _duraion = V(0, 2);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill506::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1030:
            if (HeroRuneLink::Carries(message, 1, 506))
                _reduceHurtByRune = message.param[0];
            break;
        case 1031:
            // The parameter is the part held back: 0.6 leaves the supporters a share of 0.4, and 1
            // leaves 0, which switches their part off.
            if (HeroRuneLink::Carries(message, 1, 506))
                _addEffectToSupportRation = 1 - message.param[0];
            break;
        case 1032:
            if (HeroRuneLink::Carries(message, 1, 506))
                _addCritailByRune = message.param[0];
            break;
        default:
            break;
    }
}

void Skill506::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    StartCoroutine(DurationEfect());
}

platform::Routine Skill506::DurationEfect() {
    AddEffect();
    PlaySound();
    ShakeCamera(nullptr);
    co_await platform::WaitForSeconds(_duraion);
    RemoveEffect();
    StopLoopSound();
}

void Skill506::AddEffect() {
    if (_isAdd)
        return;
    // A row without a self status asks for status 0, which admission refuses.
    const std::uint32_t status = _cfgData->statusonself_size() > 0 ? _cfgData->statusonself(0) : 0;
    _person->TryAddEffect(status, {std::any(_duraion)});
    _isAdd = true;
    ApplyToHero(1);
    if (_addEffectToSupportRation > 0)
        ApplyToSupports(1);
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                platform::Vector3::Zero(), 1);
}

void Skill506::RemoveEffect() {
    if (!_isAdd)
        return;
    // Cleared before the bonuses are taken back, so a further call, such as SkillDestroy after the
    // timer has run out, subtracts nothing.
    _isAdd = false;
    ApplyToHero(-1);
    if (_addEffectToSupportRation > 0)
        ApplyToSupports(-1);
    DestroyEffect();
}

void Skill506::ApplyToHero(float sign) {
    auto* attr = _person->PersonAttr();
    if (attr == nullptr)
        return;
    // Rune 1032 replaces the hero's four bonuses instead of joining them: with a parameter of 0.3,
    // buff 113 gets 0.3 and the other three get nothing. The supporters' share is still taken from
    // the row's four values.
    if (_addCritailByRune > 0)
        attr->AddBuffValue(CRITICAL_BUFF, sign * _addCritailByRune);
    else
        AddFour(*attr, sign * _attactAdd, sign * _critialAdd, sign * _attackSpeedAdd);
    // Independent of the choice above, so rune 1030 works with either form of the boost.
    if (_reduceHurtByRune > 0)
        attr->AddBuffValue(REDUCE_BUFF, sign * _reduceHurtByRune);
}

void Skill506::ApplyToSupports(float sign) {
    auto* player = _person->GetGameObject()->GetComponent<Player>();
    if (player == nullptr)
        return;
    // The sign is folded into the share: with an attack bonus of 100 and a share of 0.4, each
    // supporter gets 40 at the start and -40 at the end. Empty slots and supporters without a
    // person or attributes are skipped.
    const float r = sign * _addEffectToSupportRation;
    for (const auto& slot : player->Supports()) {
        auto* support = slot.Get();
        auto* person = support != nullptr ? support->person() : nullptr;
        if (auto* attr = person != nullptr ? person->PersonAttr() : nullptr)
            AddFour(*attr, _attactAdd * r, _critialAdd * r, _attackSpeedAdd * r);
    }
}

void Skill506::StopLoopSound() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopLoopPlaySound(Flint::AudioManager::SoundType::skill506);
}

void Skill506::SkillExitS() {
    StopDelayExit();
}

void Skill506::Reset() {
    SkillBase::Reset();
    RemoveEffect();
    StopLoopSound();
}

void Skill506::SkillDestroy() {
    SkillBase::SkillDestroy();
    RemoveEffect();
}

}  // namespace Orvex::Data
