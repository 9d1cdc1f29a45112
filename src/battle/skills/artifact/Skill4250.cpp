/*
 * Runs the field as one coroutine that Used starts and that outlives the cast itself. AddEffect
 * fixes the centre, calls TakeOneEffect at each pulse time and, when the duration is over or
 * `_interrupt` is set, clears the effect, announces the end and hands the charge back through
 * ArtifactLasting. Messages only change state that the coroutine reads: 4253 fills in the status
 * values, and a refused use raises the flag. TakeOneEffect keeps no state of its own, so 4251 can
 * call it with another centre.
 */
#include "battle/skills/artifact/Skill4250.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <limits>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "framework/FlintUtils.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(4250, Skill4250)

namespace {
using Sound = Flint::AudioManager::SoundType;
}

Skill4250::~Skill4250() {
    _skillMsg.StopAllCoroutine();
}

void Skill4250::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _takeDamageInteval = V(0, 0);
    _srDamage = V(0, 1);
    _srRestore = V(0, 2);
    duraion = V(0, 3);
    // The strikes hit with V[0][1] (a rescale from V[0][0] would divide by it).
    _skillAttr._SkillRatio.SetValue(_srDamage);
    // Healing has its own attribute set with ratio V[0][2], because _skillAttr now carries the
    // strike ratio.
    _restoreAttr.Init(0, _srRestore, owner->PersonAttr(), S(0, 0));
    radius = SkillRange::ShapeValues(*_cfgData, 1)[0];
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnLevelUpChangeSkill(m); }, _Subs);
    ArtifactSkills::OnSlotRefused(
        owner, [this] { OnUseSkillFailed(); }, _Subs);
}

void Skill4250::InitProc() {
    SkillBase::InitProc();
    for (const char* name : {HEAL_EFFECT, HIT_EFFECT_1, HIT_EFFECT_2})
        BattleServices::AddToPreload(name);
}

// Takes the three values in the order 4253 publishes them: ratio, duration, status id. The id
// travels as a float and is turned back into an id only when a heal gives the status.
void Skill4250::OnLevelUpChangeSkill(const MessageParamSkillInterface& message) {
    if (message.Id != 4253 || !HeroRuneLink::Carries(message, 3, 4250))
        return;
    _is4253Added = true;
    _attAddration = message.param[0];
    _attAddDuration = message.param[1];
    _status4253 = message.param[2];
}

// Only raises a flag; the loop in AddEffect sees it on its next pass, so a cancelled field goes
// through the same closing steps as one that ran out.
void Skill4250::OnUseSkillFailed() {
    if (_is4253Added && _lasting.Cancellable())
        _interrupt = true;
}

void Skill4250::Used() {
    _lasting.Begin(*_skillCd);
    // Cleared before the coroutine starts, or a flag left from an earlier field would end this one
    // before its first pulse.
    _interrupt = false;
    StartCoroutine(AddEffect());
    _skillMsg.SendMsgOneDamage(0, 0.05f, 0.06f, 0.09f, 0.1f, this);
    if (CanPlaySound()) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySecondSoundLoop(Sound::skill4250_1, Sound::skill4250_2);
    }
}

platform::Vector3 Skill4250::CenterBefore(Person& owner) {
    const auto* at = owner.cachedTransform();
    return at->Position() + at->Forward() * FORWROD_DIS;
}

platform::Routine Skill4250::AddEffect() {
    ArtifactSkills::PublishDuration(_person, 4250, true);
    ShakeCamera(nullptr);
    const float start = platform::Time::time();
    float next = start;
    const platform::Vector3 center = CenterBefore(*_person);
    effect = BattleServices::PlayEffectAtPos(effectPrefab(), center,
                                             platform::Quaternion::Identity(), 0, 1);
    // The first pulse falls on the starting frame. `next` grows by the interval and not from
    // `now`, so late frames do not shift the rhythm, and a frame gives at most one pulse. With a
    // duration of 2 and an interval of 0.5 the pulses are due at 0, 0.5, 1 and 1.5; at 2 the loop
    // has ended.
    while (platform::Time::time() < start + duraion && !_interrupt) {
        const float now = platform::Time::time();
        if (now >= next) {
            TakeOneEffect(center);
            next += _takeDamageInteval;
        }
        // The share left: 2 s into an 8 s field gives 1 - 2/8 = 0.75.
        if (_is4253Added)
            _skillCd->BoradCD.SetValue(1 - (now - start) / duraion);
        co_await platform::NextFrame{};
    }
    // The last value written in the loop is above 0, and far above it after a cancel, so the
    // display is cleared here.
    if (_is4253Added)
        _skillCd->BoradCD.SetValue(0);
    DestroyEffect();
    ArtifactSkills::PublishDuration(_person, 4250, false);
    ArtifactLasting::End(*_skillCd, *_person, _skillAttr.SkillCD());
    if (CanPlaySound()) {
        StopSounds();
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Sound::skill4250_3);
    }
}

void Skill4250::TakeOneEffect(const platform::Vector3& center) {
    auto* attack = _person->personAtk();
    if (Person* target = attack != nullptr ? attack->TargetPerson() : nullptr)
        SpawnOne(target, center);
    Person* weakest = nullptr;
    float lowest = std::numeric_limits<float>::infinity();
    // Compares plain HP, not the share of the maximum: an ally at 90 of 100 is chosen before one
    // at 200 of 5000. On equal HP the first in the list stays chosen, and with nobody in range the
    // pulse ends after its strike.
    for (Person* ally : ArtifactSkills::Friends(*_person)) {
        if (ally == nullptr || Flint::FlintUtils::DistanceIgnoreY(
                                   ally->cachedTransform()->Position(), center) > radius)
            continue;
        if (ally->HP() < lowest) {
            lowest = ally->HP();
            weakest = ally;
        }
    }
    if (weakest == nullptr)
        return;
    weakest->RestoreHp(_restoreAttr.SkillRestoreHp, 0.5f, _person);
    ArtifactSkills::PlayOn(*weakest, HEAL_EFFECT, 1.5f);
    if (_is4253Added)
        weakest->TryAddEffect(HeroRuneLink::TruncatedId(_status4253),
                              {std::any(_attAddration), std::any(_attAddDuration)});
}

void Skill4250::SpawnOne(Person* target, const platform::Vector3& center) {
    BattleServices::PlayEffectAtPos(HIT_EFFECT_1, center + platform::Vector3::Up() * 4.0f,
                                    platform::Quaternion::Identity(), 1, 1);
    BattleServices::PlayEffectAtPos(HIT_EFFECT_2, target->cachedTransform(), 1.5f, 1, true);
    bool isDie = false;
    SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                               false, false);
}

// Leaves `_interrupt` alone, so the end of the cast does not break the pulse loop.
void Skill4250::SkillExitS() {
    StopDelayExit();
}

void Skill4250::StopSounds() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopLoopPlaySound(Sound::skill4250_2);
}

void Skill4250::Reset() {
    SkillBase::Reset();
    _interrupt = false;
    _skillMsg.StopAllCoroutine();
    StopSounds();
}

void Skill4250::SkillDestroy() {
    _skillMsg.StopAllCoroutine();
    StopSounds();
    SkillBase::SkillDestroy();
}

}  // namespace Orvex::Data
