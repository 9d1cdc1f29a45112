#include "battle/skills/monster/MonsterSkillParts.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

void StatPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                       std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    if (auto* attr = owner->PersonAttr()) {
        for (auto id : BuffIds())
            attr->AddBuffValue(id, ration);
        _added = true;
    }
}

void StatPassive::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    if (!_added)
        return;
    _added = false;
    if (auto* attr = _person->PersonAttr()) {
        for (auto id : BuffIds())
            attr->AddBuffValue(id, -ration);
    }
}

void HitlessPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                          std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    if (Magic())
        owner->AddHitLessMagic(1);
    else
        owner->AddHitLessPhysical(1);
}

void HitlessPassive::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    if (Magic())
        _person->RemoveHitlessMagic(1);
    else
        _person->RemoveHitlessPhysical(1);
}

platform::GameObject* PlayAttached(const std::string& effect, platform::Transform* parent,
                                   float scale) {
    if (effect.empty() || parent == nullptr)
        return nullptr;
    return BattleServices::PlayEffectAtParent(effect, parent, 0, platform::Vector3::Zero(), scale);
}

void EndEffect(platform::WeakRef<platform::GameObject>& effect) {
    if (auto* shown = effect.Get())
        BattleServices::DestroyEffect(shown);
    effect.Reset();
}

void MonsterLook::Show(Monster& monster, const std::string& weapon, float weaponScale,
                       const std::string& hand, float handScale) {
    auto* object = monster.GetGameObject();
    _weapon = PlayAttached(weapon, monster.WeaponHolder.Get(object), weaponScale);
    _left = PlayAttached(hand, monster.LeftHand.Get(object), handScale);
    _right = PlayAttached(hand, monster.RightHand.Get(object), handScale);
}

void MonsterLook::End() {
    EndEffect(_weapon);
    EndEffect(_left);
    EndEffect(_right);
}

Monster* RequireMonster(Person& owner, std::uint32_t skillId) {
    auto* monster = owner.GetComponent<Monster>();
    if (monster == nullptr)
        platform::EngineLog::Error("此技能" + std::to_string(skillId) + " 只能加在怪物身上");
    return monster;
}

}  // namespace Orvex::Data
