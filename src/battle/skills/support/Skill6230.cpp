/*
 * Preparing a cast puts an effect on each hand bone, and the use turns that cast into a timed
 * charge: it subscribes to the owner's normal hits and starts a cancellable wait. Expiry, a new
 * use during the charge and SkillDestroy all end in OnStateCancel, which clears the flag,
 * unsubscribes and destroys the hands. That cleanup can run twice without harm, so these paths may
 * overlap.
 */
#include "battle/skills/support/Skill6230.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/team/PlayerSupport.h"
#include "framework/Canceller.h"
#include "framework/IEnumeratorExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6230, Skill6230)

void Skill6230::Hands::Destroy() {
    for (auto* hand : {left.Get(), right.Get()})
        if (hand != nullptr)
            BattleServices::DestroyEffect(hand);
    // Emptied references turn a second Destroy into a no-op.
    left = nullptr;
    right = nullptr;
}

Skill6230::~Skill6230() {
    // Destroyed before it woke: no SkillDestroy took the hook off the owner.
    DetachHook();
}

void Skill6230::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
    _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
    _skillRange = _range;
}

void Skill6230::InitProc() {
    SkillBaseSupport::InitProc();
    BattleServices::AddToPreload(_leftHandEffectName);
    BattleServices::AddToPreload(_rightHandEffectName);
    BattleServices::AddToPreload(EXPLODE_EFFECT);
}

void Skill6230::UseSupportSkillPre(Person*) {
    // A cast whose use never came (its target died) leaves no hands behind.
    _casting.Destroy();
    // Without a PlayerSupport or a bone the matching hand stays empty; the charge itself does not
    // depend on it.
    auto* support = GetComponent<PlayerSupport>();
    if (support == nullptr)
        return;
    auto* object = support->GetGameObject();
    if (auto* hand = support->LeftHandBone.Get(object))
        _casting.left = BattleServices::PlayEffectAtParent(_leftHandEffectName, hand, 0, {}, 1);
    if (auto* hand = support->RightHandBone.Get(object))
        _casting.right = BattleServices::PlayEffectAtParent(_rightHandEffectName, hand, 0, {}, 1);
}

void Skill6230::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // The old charge has to end before the lines below overwrite _hands, _hooked and _hook, since
    // OnStateCancel needs their old values to clean up.
    if (_isInState && _canceller)
        _canceller->Cancel();
    _hands = _casting;
    // Emptied because the next UseSupportSkillPre destroys _casting, which would otherwise take
    // the hands off the charge now running.
    _casting = {};
    if (auto* attack = _person->personAtk()) {
        _hooked = _person;
        _hook = attack->OnHitEnemyNormal.Subscribe(
            [this](Person* struck, float damage) { OnHurtOther(struck, damage); });
    }
    // The callback holds a weak reference, so a canceller that outlives the skill does nothing
    // when fired.
    const platform::WeakRef<Skill6230> self = this;
    _canceller = std::make_shared<Flint::Canceller>([self] {
        if (auto* skill = self.Get())
            skill->OnStateCancel();
    });
    StartCoroutine(Flint::IEnumeratorExtension::Start(DurationState(), _canceller->Token()));
}

platform::Routine Skill6230::DurationState() {
    _isInState = true;
    co_await platform::WaitForSeconds(_duration);
    OnStateCancel();
}

void Skill6230::OnStateCancel() {
    _isInState = false;
    DetachHook();
    _hands.Destroy();
}

void Skill6230::DetachHook() {
    // Goes to the person recorded at subscription. The subscribed lambda captures a bare this, so
    // it must not stay registered beyond the skill's life.
    if (auto* owner = _hooked.Get())
        if (auto* attack = owner->personAtk())
            attack->OnHitEnemyNormal.Unsubscribe(_hook);
    _hooked = nullptr;
    _hook = 0;
}

void Skill6230::OnHurtOther(Person* target, float) {
    if (target == nullptr)
        return;
    _range->Center = target->GetTransform();
    const auto targets =
        SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(), IsPhysicalHurt());
    if (targets.empty())
        return;
    BattleServices::PlayEffectAtPos(EXPLODE_EFFECT, target->GetTransform(), 1.5f, 1, true);
}

void Skill6230::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    if (_canceller)
        _canceller->Cancel();
    // Called directly too, which covers a skill that was never used and so has no canceller.
    OnStateCancel();
    _casting.Destroy();
}

}  // namespace Orvex::Data
