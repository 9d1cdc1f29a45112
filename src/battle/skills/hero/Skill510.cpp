/*
 * Runs a damaging circle around the hero as one coroutine that outlives the cast. Init loads the
 * level values, which rune messages may then overwrite. Used ends a whirl that is still running,
 * requests the cast messages and starts takeDamageCor, which does the timing, the hits and the
 * statuses. Normal end, new use, Reset and SkillDestroy all meet in remove, which stops the
 * coroutines, the effect and the loop sound and publishes the finish.
 */
#include "battle/skills/hero/Skill510.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <memory>
#include <vector>

#include "Configs/Skill.pb.h"
#include "Configs/Status.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/Skill1050.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(510, Skill510)

namespace {
using Sound = Flint::AudioManager::SoundType;
}

std::string Skill510::effectPrefab() const {
    // Asked once when a whirl starts, so a rune arriving in the middle changes the look from the
    // next use on.
    return _is1050Added ? Skill1050::Effect_Prefab : "Client/Characters/skilleffect_510";
}

void Skill510::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _circle = SkillRangeCircle::FromArea(*owner, *cfgData);
    _skillRange = _circle;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // V needs the config row and the level index in place, so these reads follow the base Init.
    // They come before Listen so that the row's values cannot overwrite a rune's.
    _reduceAttack = V(0, 1);
    _reduceSpeed = V(0, 2);
    _debuffDuration = V(0, 3);
    _duration = V(0, 4);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill510::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1050:
            // A whirl already running keeps its number of pulses, which was computed from
            // _duration at its start; the new radius goes straight into the circle that the pulses
            // query.
            if (HeroRuneLink::Carries(message, 2, 510)) {
                _duration = message.param[0];
                _circle->Radius = message.param[1];
                _is1050Added = true;
            }
            break;
        case 1051:
            if (HeroRuneLink::Carries(message, 1, 510))
                _skillAttr._SkillRatio.SetValue(message.param[0]);
            break;
        case 1052:
            if (HeroRuneLink::Carries(message, 2, 510)) {
                _addHurtRation = message.param[0];
                _statusOnEnemyId = HeroRuneLink::TruncatedId(message.param[1]);
            }
            break;
        default:
            break;
    }
}

void Skill510::Used() {
    SkillBase::Used();
    // A live effect marks a whirl still running. It must end before the new routine starts:
    // otherwise two pulse loops would overlap, and calling remove later would stop the new one as
    // well.
    if (effect.Get() != nullptr)
        remove();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    StartCoroutine(takeDamageCor());
    if (CanPlaySound()) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySecondSoundLoop(Sound::skill510_1, Sound::skill510_2);
    }
}

platform::Routine Skill510::takeDamageCor() {
    ShakeCamera(nullptr);
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                platform::Vector3::Zero(), 1);
    // The cast drops the fraction: 3.2 s / 0.5 s = 6.4 gives 6 pulses. A duration below 0.5 s
    // gives none, and the routine goes straight to its closing.
    const int count = static_cast<int>(_duration / INTERNAL);
    const std::uint32_t skillId = _cfgData->skillid();
    // A row without an enemy status asks for status 0, which admission refuses.
    const std::uint32_t weakening =
        _cfgData->statusonenemy_size() > 0 ? _cfgData->statusonenemy(0) : 0;
    bool decided = false;
    bool critical = false;
    std::int32_t kills = 0;
    for (int pulse = 0; pulse < count; ++pulse) {
        // The enemies are queried anew at each pulse, so one that walks in is hit from then on and
        // one that leaves is spared.
        auto* attack = _person->personAtk();
        const auto targets = _circle->GetEnemyInRange(attack != nullptr ? attack->GetEnemy()
                                                                        : std::vector<Person*>{});
        // The draw needs a target, so empty pulses postpone it. The answer for the front target
        // then holds for the others and for the later pulses.
        if (!targets.empty() && !decided) {
            decided = true;
            auto* skills = _person->personSkill();
            critical = skills != nullptr && skills->IsCritcal(targets.front(), skillId);
        }
        for (Person* target : targets) {
            bool isDie = false;
            target->TakeSkillDamage(
                critical ? _skillAttr.SkillAttackCritical : _skillAttr.SkillAttack, _person, isDie,
                critical, false, false);
            if (isDie)
                ++kills;
            RemoveSpeedUpStatus(*target);
            // The weakening depends on the control test, and its time passes through the target's
            // own ControllTime. The order of the values is attack, speed, time.
            auto* attr = target->PersonAttr();
            if (attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                target->TryAddEffect(weakening, {std::any(_reduceAttack), std::any(_reduceSpeed),
                                                 std::any(attr->ControllTime(_debuffDuration))});
            // Stands outside the control test, so targets that resist control get this status too,
            // with the full _debuffDuration. A strength of 0 means that rune 1052 has set nothing.
            if (_addHurtRation > 0)
                target->TryAddEffect(_statusOnEnemyId,
                                     {std::any(_addHurtRation), std::any(_debuffDuration)});
        }
        co_await platform::WaitForSeconds(INTERNAL);
    }
    // The count is local to the routine, so it is published when the last pulse has run and not
    // when remove is called from elsewhere.
    if (kills > 0)
        platform::rx::MessageBroker::Default().Publish(
            MessageParamKillCount{_person, kills, DamageType::Skill});
    remove();
}

void Skill510::RemoveSpeedUpStatus(Person& person) {
    // The matches are collected first, so the walk over AllStatus is finished before Destroy can
    // change the person's statuses. The shared pointers keep them alive meanwhile.
    std::vector<std::shared_ptr<StatusBase>> speedUps;
    for (const auto& status : person.AllStatus()) {
        const auto& row = status->StatusCfg();
        if (row != nullptr && row->type() == static_cast<std::int32_t>(SPEED_UP_TYPE))
            speedUps.push_back(status);
    }
    for (const auto& status : speedUps)
        status->Destroy();
}

// takeDamageCor calls this as its last statement. StopAllCoroutines also covers that calling
// routine, so no further step should be placed after the call there.
void Skill510::remove() {
    StopAllCoroutines();
    DestroyEffect();
    if (auto* audio = Flint::AudioManager::Instance()) {
        audio->StopLoopPlaySound(Sound::skill510_2);
        audio->PlaySound(Sound::skill510_3);
    }
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillEffectFinish{_person, _cfgData->skillid()});
}

// Neither the base exit nor remove is called here, so the pulses go on after the cast has ended.
void Skill510::SkillExitS() {
    StopDelayExit();
}

void Skill510::Reset() {
    SkillBase::Reset();
    remove();
}

// After the base call remove still reads _person and _cfgData, so both must remain set through
// SkillBase::SkillDestroy.
void Skill510::SkillDestroy() {
    SkillBase::SkillDestroy();
    remove();
}

}  // namespace Orvex::Data
