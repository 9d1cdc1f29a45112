/*
 * Throws a bomb that carries its own landing callback: UseSupportSkill spawns it and computes the
 * flight time, the arc component moves it, and OnShootFinish deals the freeze and the hits. The
 * callback holds the skill weakly, because the bomb can outlast it. OnRuneChangeSkill may supply a
 * second set of attack values, which OnShootFinish reads at the landing and not at the throw.
 */
#include "battle/skills/support/Skill6490.h"

#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(6490, Skill6490)

void Skill6490::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _rangeCircle = SupportSetUp::Circle(*_person, *_cfgData);
    _skillRange = _rangeCircle;
    _frozenTime = V(0, 1);
    _staticValue = S(0, 0);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill6490::OnRuneChangeSkill(const MessageParamSkillInterface& e) {
    // e.param[0] is read only after Carries has accepted the message for this skill. A later
    // message replaces the whole set of values.
    if (e.Id != RUNE_ID || !HeroRuneLink::Carries(e, 1, _cfgData->skillid()))
        return;
    _6500Attr = std::make_unique<SkillAttribute>();
    _6500Attr->Init(1, e.param[0], _person->PersonAttr(), _staticValue);
}

void Skill6490::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    const platform::Vector3 from = _person->GetTransform()->Position();
    auto* bomb = BattleServices::PlayEffectAtPos(effectPrefab(), from + platform::Vector3::Up() * 2,
                                                 platform::Quaternion::Identity(), 0, 1);
    // Without a bomb object nothing can land, so this use deals no damage.
    if (bomb == nullptr)
        return;
    _effect = bomb;
    const platform::Vector3 to = target->GetTransform()->Position();
    // Measured between the standing points, not from the spawn point 2 units higher: 24 units at
    // speed 12 give a flight of 2 s.
    testTime = platform::Vector3::Distance(to, from) / testSpeed;
    const platform::WeakRef<Skill6490> self = this;
    auto landed = [self](platform::GameObject* landing) {
        // A bomb whose skill went or whose supporter died on the way lands as nothing.
        if (auto* skill = self.Get(); skill != nullptr && !skill->_person->isDie())
            skill->OnShootFinish(landing);
        else
            BattleServices::DestroyEffect(landing);
    };
    // A target where the supporter stands gets the bomb at once (an arc of no time has no speed).
    if (!(testTime > 0)) {
        // The negated test also sends a time that is not a number this way, which testTime <= 0
        // would let through to the arc.
        landed(bomb);
        return;
    }
    // A bomb object that already has the component reuses it, so two arcs never drive the same
    // bomb.
    auto* arc = bomb->GetComponent<DistantShotGoParabolic>();
    if (arc == nullptr)
        arc = bomb->AddComponent<DistantShotGoParabolic>();
    arc->Shoot(to, testTime, g, std::move(landed));
}

void Skill6490::OnShootFinish(platform::GameObject* bomb) {
    // The landing point has to be read before the bomb is destroyed, as both the explosion and the
    // search for enemies need it.
    const platform::Vector3 at = bomb->GetTransform()->Position();
    BattleServices::DestroyEffect(bomb);
    BattleServices::PlayEffectAtPos(ExplodeEffect, at, platform::Quaternion::Identity(), 3, 1);
    // SkillDestroy clears the circle, so a bomb that lands afterwards while the skill object still
    // exists shows its explosion but hits no one.
    if (_rangeCircle == nullptr)
        return;
    auto* attack = _person->personAtk();
    const auto list = attack != nullptr
                          ? SkillRangeCircle::Around(at, _rangeCircle->Radius, attack->GetEnemy())
                          : std::vector<Person*>{};
    const std::uint32_t freeze = SkillLevel::EnemyStatus(*_cfgData, 0);
    const bool physical = IsPhysicalHurt();
    for (Person* enemy : list) {
        auto* attr = enemy->PersonAttr();
        const bool frozen = attr != nullptr && attr->BeControlled(CONTROLL_LEVEL);
        if (frozen)
            enemy->TryAddEffect(freeze, {std::any(attr->ControllTime(_frozenTime))});
        // The choice follows the control test, not the result of TryAddEffect: an enemy that was
        // due to freeze gets the skill's own values even if the status was refused. Without the
        // rune both groups take those values.
        const SkillAttribute& values = frozen || _6500Attr == nullptr ? _skillAttr : *_6500Attr;
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, values, enemy, isDie, _cfgData->skillid(), false, true,
                                   physical);
    }
}

void Skill6490::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    _rangeCircle = nullptr;
    // Only the last bomb is tracked; an earlier one still in flight ends through its own landing
    // callback.
    if (auto* bomb = _effect.Get())
        BattleServices::DestroyEffect(bomb);
    _effect = nullptr;
}

}  // namespace Orvex::Data
