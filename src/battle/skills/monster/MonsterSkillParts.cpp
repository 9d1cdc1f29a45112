/*
 * Adds and takes back the bonuses of the shared passives, finds a monster's enemies and target,
 * deals hits and plays or ends the effects a monster wears. A passive's Init runs the base set-up
 * before it touches the owner, and SkillDestroy undoes what Init did. The look classes hold weak
 * references that Show fills through PlayAttached and End empties through EndEffect. The free
 * functions keep no state of their own: the logged flag of PerRatio belongs to its caller.
 */
#include "battle/skills/monster/MonsterSkillParts.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillLevel.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "framework/FlintUtils.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// The arguments are moved into the base call, so everything after it reads _cfgData and not the
// emptied cfgData. With a ration of 0.2 and BuffIds() of {101, 112}, both buffs rise by 0.2.
void StatPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                       std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    // Kept in a field so that SkillDestroy subtracts the very amount added here.
    ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    if (auto* attr = owner->PersonAttr()) {
        for (auto id : BuffIds())
            attr->AddBuffValue(id, ration);
        // Set only when the owner had attributes, so a bonus that was not added is not subtracted
        // later.
        _added = true;
    }
}

void StatPassive::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    if (!_added)
        return;
    // Once cleared, a second SkillDestroy returns early and cannot push the buffs below their
    // starting value.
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

// Magic() is asked again here, so a subclass must answer as it did in Init, or the bit would come
// off the other mask.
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
    // The 0 stands for no time limit, so the caller has to keep the result and end it, as the look
    // classes do with EndEffect.
    return BattleServices::PlayEffectAtParent(effect, parent, 0, platform::Vector3::Zero(), scale);
}

// If the object is already gone, Get() gives null and only the reset remains, so a repeated call
// does nothing.
void EndEffect(platform::WeakRef<platform::GameObject>& effect) {
    if (auto* shown = effect.Get())
        BattleServices::DestroyEffect(shown);
    effect.Reset();
}

// The three references are overwritten, so End has to come before another Show; otherwise the
// earlier effects can no longer be reached from here.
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

// A missing component is only logged, so the caller still has to handle null.
Monster* RequireMonster(Person& owner, std::uint32_t skillId) {
    auto* monster = owner.GetComponent<Monster>();
    if (monster == nullptr)
        platform::EngineLog::Error("此技能" + std::to_string(skillId) + " 只能加在怪物身上");
    return monster;
}

std::vector<Person*> EnemiesOf(Person& owner) {
    auto* attack = owner.personAtk();
    return attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
}

Person* TargetInReach(Person& owner, float range) {
    auto* attack = owner.personAtk();
    auto* target = attack != nullptr ? attack->TargetPerson() : nullptr;
    if (target == nullptr)
        return nullptr;
    const float distance = Flint::FlintUtils::DistanceIgnoreY(target->GetTransform()->Position(),
                                                              owner.GetTransform()->Position());
    // The edge counts as in reach: with a range of 5, a target at 5 is returned, while one at 5.1
    // is logged and refused.
    if (distance > range) {
        Flint::FlintLog::Log("distance is larger than range," + std::to_string(distance),
                             Flint::FlintLogType::Skill);
        return nullptr;
    }
    return target;
}

void StrikeOne(Person& owner, const SkillAttribute& attr, Person& target, std::uint32_t skillId,
               bool physical) {
    // Whatever is written here is dropped, so a caller that needs to know whether the target died
    // has to ask the target.
    bool isDead = false;
    SkillDamage::TakeDamageOne(&owner, attr, &target, isDead, skillId, false, false, physical);
}

std::vector<Person*> StrikeArea(Person& owner, SkillRange& area, const SkillAttribute& attr,
                                std::uint32_t skillId, bool physical) {
    auto targets = area.GetEnemyInRange(EnemiesOf(owner));
    // The damage call is skipped for an empty list, and a filled one may hold targets that died
    // from this very hit.
    if (!targets.empty())
        SkillDamage::TakeDamageList(&owner, attr, targets, skillId, false, physical);
    return targets;
}

Monster* MonsterOnly(Person& owner, std::uint32_t skillId) {
    auto* monster = owner.GetComponent<Monster>();
    if (monster == nullptr)
        platform::EngineLog::Error("skill " + std::to_string(skillId) +
                                   " can only add on a monster");
    return monster;
}

void PlayBodyAndHand(Person& owner, const std::string& body, Monster* monster, const char* hand) {
    BattleServices::PlayEffectAtParent(body, owner.cachedTransform(), 2, platform::Vector3::Zero(),
                                       owner.ViewScale());
    // The null test comes first because the hand is looked up through the monster.
    if (auto* at = monster != nullptr ? monster->RightHand.Get(monster->GetGameObject()) : nullptr)
        BattleServices::PlayEffectAtParent(hand, at, 2, platform::Vector3::Zero(), 1);
}

// Nobody is filtered by life, so a caller that wants living members has to check that itself.
std::vector<Person*> PartyCandidates() {
    std::vector<Person*> party;
    const auto* player = BattleServices::Roster().ControllPlayer;
    if (player == nullptr)
        return party;
    for (auto* support : player->Supports) {
        if (support != nullptr)
            party.push_back(support);
    }
    if (player->person != nullptr)
        party.push_back(player->person);
    return party;
}

// Undoes a multiplication by the skill ratio: an amount of 30 with an sr of 1.5 gives 20. The
// caller has to keep logged between calls, or the error repeats.
float PerRatio(float amount, float sr, std::uint32_t skillId, bool& logged) {
    if (sr != 0)
        return amount / sr;
    if (!logged)
        platform::EngineLog::Error("skill " + std::to_string(skillId) +
                                   " has a skill ratio of 0: nothing restored or absorbed");
    logged = true;
    return 0;
}

// An owner without a monster component shows nothing, not even the body effect. As with
// MonsterLook, End belongs before the next Show.
void ChannelLooks::Show(Person& owner) {
    auto* monster = owner.GetComponent<Monster>();
    if (monster == nullptr)
        return;
    auto* object = monster->GetGameObject();
    const float scale = owner.ViewScale();
    _body = PlayAttached(monster->EffectSkill3040Body, owner.cachedTransform(), scale);
    _weapon =
        PlayAttached(monster->EffectSkill3040Weapon, monster->WeaponHolder.Get(object), scale);
    _left = PlayAttached(monster->EffectSkill3040Hand, monster->LeftHand.Get(object), 1);
    _right = PlayAttached(monster->EffectSkill3040Hand, monster->RightHand.Get(object), 1);
}

void ChannelLooks::End() {
    EndEffect(_body);
    EndEffect(_weapon);
    EndEffect(_left);
    EndEffect(_right);
}

// The message that hides the bar carries an empty name, so the name is localized only for showing
// it.
void PublishChannelBar(Person& owner, Skill* skill, const Config::OneSkill& row, bool show) {
    platform::rx::MessageBroker::Default().Publish(MessageParamShowSkillCast{
        &owner, skill, row.interruptable() == 1, show,
        show ? Flint::FlintExtensions::ToLocalization(row.name()) : std::string{}});
}

}  // namespace Orvex::Data
