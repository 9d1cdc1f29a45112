/*
 * Runs the strike as two coroutines that share one handle: UseSupportSkill starts Chain, and
 * SkillFinish at the end of Chain starts ReturnFirstPos. Two flags record what has to be undone:
 * _away covers the span from the use until PutBack, _hitLess the span from the first strike step
 * to SkillFinish. Abandon acts on those flags alone, so SkillDestroy and Reset can call it at
 * whatever point the chain stands.
 */
#include "battle/skills/support/Skill6470.h"

#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6470, Skill6470)

void Skill6470::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    // cfgData and skillData are moved away here, so the lines below read the member _cfgData
    // instead.
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _rangeCircle = SupportSetUp::Circle(*_person, *_cfgData);
    _skillRange = _rangeCircle;
    HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, _onStartJump, _Subs);
}

void Skill6470::InitProc() {
    SkillBaseSupport::InitProc();
    BattleServices::AddToPreload(EffectDisappearName);
    BattleServices::AddToPreload(EffectAppearName);
}

void Skill6470::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // A use while the last chain still runs starts from where that one began.
    if (!_away) {
        // _away is still set on the way back, so a use in those last 0.2 s keeps the old start too
        // and does not take a spot behind an enemy for home.
        _firstPos = _person->GetTransform()->Position();
        _firstRotation = _person->GetTransform()->Rotation();
    }
    _jumpCount = 0;
    _away = true;
    SetInSkill(true);
    BattleServices::PlayEffectAtPos(EffectDisappearName, _person->GetTransform(), 1, 1, true);
    StopCoroutine(_chain);
    _chain = StartCoroutine(Chain(target));
}

platform::Routine Skill6470::Chain(platform::WeakRef<Person> first) {
    platform::WeakRef<Person> current = first;
    while (true) {
        _person->ShowView(false);
        ++_jumpCount;
        co_await platform::WaitForSeconds(DisAppear_Time);
        _person->AddHitLess(HIT_LESS_BIT);
        _hitLess = true;
        if (auto* person = current.Get()) {
            // A target at z 10 facing +z with radius 0.5 gives z 8.5 for behind, and at - behind
            // points along +z, so the supporter looks at its back. Both points are taken before
            // the hit, so the jump does not need the target to outlive it.
            const platform::Vector3 at = person->GetTransform()->Position();
            const platform::Vector3 behind =
                at - person->GetTransform()->Forward() * (person->PhysicsRadius + 1);
            _person->GetTransform()->SetRotation(platform::Quaternion::LookRotation(at - behind));
            bool isDie = false;
            SkillDamage::TakeDamageOne(_person, _skillAttr, person, isDie, _cfgData->skillid(),
                                       false, true, IsPhysicalHurt());
            JumpToPosition(behind);
        }
        _person->ShowView(true);
        co_await platform::WaitForSeconds(Appear_time);
        Person* next = NextTarget(current.Get());
        if (next == nullptr)
            break;
        current = next;
    }
    SkillFinish();
}

Person* Skill6470::NextTarget(Person* current) {
    // Chain raised the count at the start of the round, so 4 here means that four rounds are done.
    if (_jumpCount >= MAX_JUMP_COUNT)
        return nullptr;
    const auto list = SupportSkills::EnemiesIn(*_person, _rangeCircle);
    if (list.empty())
        return nullptr;
    // A lone enemy can be struck again in the next round; with two, the exclusion below makes the
    // strikes alternate between them.
    if (list.size() == 1)
        return list[0];
    if (current != nullptr)
        return Flint::FlintExtensions::PickRandomExclude(list, current);
    return Flint::FlintExtensions::PickRandom(list, BattleServices::GameRandomStream());
}

void Skill6470::JumpToPosition(const platform::Vector3& position) {
    _person->GetTransform()->SetPosition(position);
    BattleServices::PlayEffectAtPos(EffectAppearName, position, platform::Quaternion::Identity(), 1,
                                    1);
    if (_person->PlayerAnim != nullptr)
        _person->PlayerAnim->Play("skill2");
    if (_onStartJump)
        _onStartJump(std::any());
}

void Skill6470::SkillFinish() {
    // The protection and the in-skill state end before the way back, while _away stays set until
    // PutBack. The handle then holds the way back, so a new use stops that routine.
    _person->RemoveHitless(HIT_LESS_BIT);
    _hitLess = false;
    SetInSkill(false);
    _chain = StartCoroutine(ReturnFirstPos());
}

platform::Routine Skill6470::ReturnFirstPos() {
    _person->ShowView(false);
    co_await platform::WaitForSeconds(DisAppear_Time);
    PutBack();
    BattleServices::PlayEffectAtPos(EffectAppearName, _firstPos, platform::Quaternion::Identity(),
                                    1, 1);
}

void Skill6470::PutBack() {
    _person->GetTransform()->SetPositionAndRotation(_firstPos, _firstRotation);
    _person->ShowView(true);
    _away = false;
}

void Skill6470::SetInSkill(bool inSkill) {
    if (auto* support = _support.Get())
        support->SetIsInSkill(inSkill);
}

void Skill6470::Abandon() {
    // The flags are tested apart because they do not cover the same span: in the first 0.2 s of a
    // use and on the way back only _away is set.
    if (_hitLess) {
        _person->RemoveHitless(HIT_LESS_BIT);
        _hitLess = false;
    }
    if (_away) {
        SetInSkill(false);
        PutBack();
    }
}

void Skill6470::SkillDestroy() {
    Abandon();
    SkillBaseSupport::SkillDestroy();
}

void Skill6470::Reset() {
    SkillBaseSupport::Reset();
    Abandon();
}

}  // namespace Orvex::Data
