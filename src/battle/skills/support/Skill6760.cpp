/*
 * Runs each cast as one coroutine that in every frame turns the supporter to a target, fits the
 * beam's line and deals a hit if one is due. Two subscriptions steer it through flags: a new wave
 * sets _interrupt, and the linked passive sets _is6770Added and replaces the ratio. Hold ties the
 * pose to the move lock; the coroutine takes both at its start, and EndBeam, Reset or SkillDestroy
 * gives them back.
 */
#include "battle/skills/support/Skill6760.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(6760, Skill6760)

void Skill6760::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
    _range = SupportSkills::Rectangle(*_person, *_cfgData);
    _skillRange = _range;
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([this](const MessageParamSpawnNewMonsters&) { _interrupt = true; })
        .AddTo(_Subs);
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) {
            _is6770Added = true;
            _skillAttr._SkillRatio.SetValue(param[0]);
        },
        _Subs);
}

void Skill6760::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // A wave that came between casts has left the flag set; uncleared, it would end this beam
    // before its first hit.
    _interrupt = false;
    StartCoroutine(TakeDamageCor(target));
}

platform::Routine Skill6760::TakeDamageCor(platform::WeakRef<Person> target) {
    auto* beam = _effectAll.Add(
        BattleServices::PlayEffectAtParent(_is6770Added ? std::string(RAY_EFFECT) : effectPrefab(),
                                           _person->GetTransform(), 0, {0, 2.23f, BEAM_AHEAD}, 1));
    Hold(true);
    int count = -1;
    float t = 0;
    while (t <= _duration && !_interrupt) {
        auto* real = CheckAndTrackTarget(target.Get(), BEAM_AHEAD);
        const int i = static_cast<int>(t);
        // count is the last second that dealt a hit, -1 before the first. A second that hurt
        // nobody is tried again each frame: a target first found at 1.4 s is hurt then, and next
        // at 2 s.
        if (count < i) {
            if (_is6770Added) {
                if (!SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                            IsPhysicalHurt())
                         .empty())
                    count = i;
            } else if (real != nullptr) {
                bool isDie = false;
                SkillDamage::TakeDamageOne(_person, _skillAttr, real, isDie, _cfgData->skillid(),
                                           false, true, IsPhysicalHurt());
                count = i;
            }
        }
        co_await platform::NextFrame{};
        t += platform::Time::deltaTime();
    }
    EndBeam(beam);
}

// Returns whom to hurt in this frame, or null. The cast's own target is kept at any distance while
// it lives; a replacement is looked up anew each frame and must be within reach.
Person* Skill6760::CheckAndTrackTarget(Person* target, float offset) {
    auto* self = _person->GetTransform();
    if (target == nullptr || target->isDie()) {
        auto* attack = _person->personAtk();
        target = attack != nullptr ? attack->TargetPerson() : nullptr;
        if (target == nullptr || target->isDie())
            return nullptr;
        auto apart = target->GetTransform()->Position() - self->Position();
        apart.y = 0;
        // With a range of 8 and a body radius of 0.5, a replacement at 8.4 is taken and one at 8.5
        // is not; height does not count.
        if (apart.Magnitude() >= _cfgData->range() + target->PhysicsRadius)
            return nullptr;
    }
    const auto toward = target->GetTransform()->Position() - self->Position();
    // A zero vector gives no direction to look along. Only the yaw is kept, so a higher or lower
    // target does not tilt the supporter.
    if (toward.SqrMagnitude() > 0)
        self->SetRotation(platform::Quaternion::Euler(
            0, platform::Quaternion::LookRotation(toward).EulerAngles().y, 0));
    // A ray takes the rectangle's length. A plain beam on a target of radius 0.5 at distance 6
    // gets 6 - 0.5 - 0.5 - 1.16 = 3.84.
    AdjustLineEffect(_is6770Added && _range != nullptr
                         ? _range->Width
                         : toward.Magnitude() - 0.5f - target->PhysicsRadius - offset);
    return target;
}

void Skill6760::AdjustLineEffect(float length) {
    for (auto* beam : _effectAll.Shown())
        for (auto* line : beam->GetComponentsInChildren<platform::LineRenderer>())
            line->SetPosition(1, {0, 0, length});
}

void Skill6760::Hold(bool held) {
    _channelling = held;
    if (auto* anim = _person->PlayerAnim)
        anim->SetBool(IN_SKILL_FLAG, held);
    if (auto* support = _support.Get())
        support->SetMoveLocked(held);
}

void Skill6760::EndBeam(platform::GameObject* beam) {
    _effectAll.End(beam);
    Hold(false);
}

void Skill6760::Reset() {
    // Without a running beam the animator flag and the move lock must stay as they are, so they
    // are released only if this skill held them.
    const bool held = _channelling;
    SkillBaseSupport::Reset();
    _effectAll.EndAll();
    if (held)
        Hold(false);
}

void Skill6760::SkillDestroy() {
    const bool held = _channelling;
    SkillBaseSupport::SkillDestroy();
    _range = nullptr;
    _effectAll.EndAll();
    if (held)
        Hold(false);
}

}  // namespace Orvex::Data
