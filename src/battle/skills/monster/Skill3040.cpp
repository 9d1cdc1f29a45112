/*
 * Runs a barrage as one coroutine that aims, waits and strikes in turn. Used starts durationEffect
 * and a cast countdown of the same planned length; each aimed round moves a marker object, and the
 * circle in _range is centred on that marker, not on the target. The coroutine sends the exit
 * message itself at the end, while BreakDown and SkillDestroy stop it early through _cor.
 */
#include "battle/skills/monster/Skill3040.h"
#include "battle/skills/SkillRegistry.h"

#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(3040, Skill3040)

void Skill3040::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    maxCount = static_cast<int>(V(0, 1));
    // Fractions are dropped: 2.7 becomes 2, and a value below 1 becomes 0.
    interval = std::trunc(V(0, 2));
    _targetTrans = platform::GameObject::Create("skill3040_target");
    RequireMonster(*owner, 3040);
}

// Copies the target's pose instead of following it, so a target that walks on during the wait can
// leave the blast circle.
void Skill3040::AimAtTarget(Person& target) {
    auto* marker = _targetTrans.Get();
    if (marker == nullptr)
        return;
    marker->GetTransform()->SetPosition(target.GetTransform()->Position());
    marker->GetTransform()->SetRotation(target.GetTransform()->Rotation());
}

void Skill3040::OnCasting() {
    SkillBase::OnCasting();
    auto* attack = _person->personAtk();
    if (auto* target = attack != nullptr ? attack->TargetPerson() : nullptr)
        AimAtTarget(*target);
    // _range is null until the first barrage has created it, so this matters from a later cast on.
    if (_range != nullptr && _targetTrans)
        _range->Center = _targetTrans->GetTransform();
    ShowFloatingInfo();
}

void Skill3040::Used() {
    SkillBase::Used();
    _cor = StartCoroutine(durationEffect());
    // For example 5 blasts at an interval of 2 give a bar of 10 s, matching the loop, where a
    // skipped round waits as long as a blast.
    _skillCd->MaxCastCD = static_cast<float>(maxCount) * interval;
    _skillCd->CountDownCast(_skillCd->MaxCastCD);
    PublishChannelBar(*_person, this, *_cfgData, true);
    _looks.Show(*_person);
}

platform::Routine Skill3040::durationEffect() {
    _blasts = 0;
    _skipped = 0;
    // Created once and reused by later barrages; _skillRange points to the same circle.
    if (_range == nullptr) {
        _range = _person->GetGameObject()->AddComponent<SkillRangeCircle>();
        _skillRange = _range;
    }
    int count = 0;
    while (count < maxCount) {
        auto* attack = _person->personAtk();
        if (attack == nullptr) {
            co_await platform::WaitForSeconds(interval);
            continue;
        }
        auto* target = attack->TargetPerson();
        if (target == nullptr) {
            co_await platform::WaitForSeconds(interval);
            ++count;
            ++_skipped;
            continue;
        }
        AimAtTarget(*target);
        auto* marker = _targetTrans.Get();
        _range->Center = marker != nullptr ? marker->GetTransform() : nullptr;
        _range->Radius = SkillRange::ShapeValues(*_cfgData, 1)[0];
        ShowRangle();
        co_await platform::WaitForSeconds(interval);
        // The marker is held weakly and may be gone after the wait, so it is fetched again before
        // use.
        if (marker = _targetTrans.Get(); marker != nullptr)
            BattleServices::PlayEffectAtPos(effectPrefab(), marker->GetTransform(), 1.9f, 1, true);
        // The qualified call is needed: this class overrides EnableDamageS with an empty body, so
        // an unqualified call would strike nobody.
        SkillBase::EnableDamageS();
        // The attack component is read afresh, so the shake goes to the current target, which may
        // differ from the one aimed at.
        attack = _person->personAtk();
        ShakeCamera(attack != nullptr ? attack->TargetPerson() : nullptr);
        ++count;
        ++_blasts;
        HideRange();
    }
    PublishChannelBar(*_person, this, *_cfgData, false);
    // The handle is emptied before the exit message, so code reached through that message does not
    // try to stop the routine sending it.
    _cor = {};
    _person->GetGameObject()->SendMessage("AnimMsgSkilExit");
}

// The base decides whether the cast may be broken; on its refusal the coroutine and the range
// display are left alone.
bool Skill3040::BreakDown() {
    if (!SkillBase::BreakDown())
        return false;
    HideRange();
    if (_cor.IsRunning())
        StopCoroutine(_cor);
    _cor = {};
    return true;
}

void Skill3040::SkillExitS() {
    SkillBase::SkillExitS();
    _looks.End();
}

void Skill3040::Reset() {
    SkillBase::Reset();
    _cor = {};
    _looks.End();
}

void Skill3040::SkillDestroy() {
    SkillBase::SkillDestroy();
    _range = nullptr;
    if (_cor.IsRunning())
        StopCoroutine(_cor);
    _cor = {};
    // Init created the marker as an object of its own, so it has to be destroyed here.
    if (auto* marker = _targetTrans.Get())
        platform::GameObject::Destroy(marker);
}

}  // namespace Orvex::Data
