/*
 * Leaves a damaging fan on the ground after each strike of the parent skill. The callback
 * published in InitProc starts the look and keeps it in `effect`; the parent's later message
 * brings radius and angle and starts damageD, which takes that look over. Each running damageD has
 * one entry in `_grounds`, which lets Reset and SkillDestroy clean up grounds whose routine will
 * not reach its end.
 */
#include "battle/skills/hero/Skill1002.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(1002, Skill1002)

namespace {
constexpr std::uint32_t PARENT_ID = 500;
}

void Skill1002::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    _SR = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _Duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnParentSkillExit(m); }, _Subs);
}

void Skill1002::InitProc() {
    SkillBasePassive::InitProc();
    HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                          HeroRuneLink::CallBackOf(this, &Skill1002::PlayEffectCallBack));
}

void Skill1002::PlayEffectCallBack(const std::any&) {
    effect =
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 0, 1, false);
}

void Skill1002::OnParentSkillExit(const MessageParamSkillInterface& message) {
    // The id is tested first so that Carries logs only for the parent's messages; this rune's own
    // message, which has no values, is also heard here.
    if (message.Id != PARENT_ID || !HeroRuneLink::Carries(message, 2, _cfgData->skillid()))
        return;
    StartCoroutine(damageD(message.param[0], message.param[1]));
}

platform::Routine Skill1002::damageD(float radius, float degree) {
    // A _Duration of 3.7 gives 3 hits, at 0, 1 and 2 seconds, and the ground ends at 3.
    const int hits = static_cast<int>(_Duration);
    SkillAttribute attr;
    attr.Init(1, _SR, _person->PersonAttr(), StaticValue);
    auto* hero = _person->cachedTransform();
    // A separate object copies the hero's pose, so the fan stays in place when the hero walks on.
    auto* center = platform::GameObject::Create("tempCenter");
    center->GetTransform()->SetPosition(hero->Position());
    center->GetTransform()->SetRotation(hero->Rotation());
    center->GetTransform()->SetLocalScale(hero->LocalScale());
    auto* fan = GetGameObject()->AddComponent<SkillRangeFan>();
    fan->Center = center->GetTransform();
    fan->Radius = radius;
    fan->Degree = degree;
    const Ground ground{++_lastGround, center, fan, effect};
    // The look now belongs to this ground; clearing the field keeps the next ground from taking
    // the same one and ending it early.
    effect.Reset();
    _grounds.push_back(ground);
    for (int hit = 0; hit < hits; ++hit) {
        auto* attack = _person->personAtk();
        // Targets are looked up again on every tick, so enemies who walk in later are hit and
        // those who left are spared. A tick without targets still counts.
        const auto targets =
            fan->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
        if (!targets.empty())
            SkillDamage::TakeDamageList(_person, attr, targets, _cfgData->skillid(), false, false);
        co_await platform::WaitForSeconds(1);
    }
    EndGround(ground);
}

// The ground is taken by value because EndAllGrounds passes an element of `_grounds`, which the
// erase below removes. The weak references skip objects that are already gone.
void Skill1002::EndGround(Ground ground) {
    std::erase_if(_grounds, [&](const Ground& g) { return g.id == ground.id; });
    if (auto* center = ground.center.Get())
        platform::GameObject::Destroy(center);
    if (auto* fan = ground.fan.Get())
        fan->Dispose();
    if (auto* look = ground.look.Get())
        BattleServices::DestroyEffect(look);
}

// Stopped routines leave their ground objects behind; they go with them.
void Skill1002::EndAllGrounds() {
    // Ids are unique, so each call removes exactly the last entry and the loop ends.
    while (!_grounds.empty())
        EndGround(_grounds.back());
}

void Skill1002::Reset() {
    SkillBasePassive::Reset();
    EndAllGrounds();
}

void Skill1002::SkillDestroy() {
    EndAllGrounds();
    SkillBasePassive::SkillDestroy();
}

}  // namespace Orvex::Data
