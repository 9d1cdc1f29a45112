/*
 * Turns a supporter skill's row into shots, area hits and statuses. The static helpers pick
 * targets, check the row's sizes and report bad data once, so that callers only test for null,
 * false or an empty list. In the status templates, Init copies the row's numbers into fields, and
 * UseSupportSkill later runs the base step and asks the subclass's Param for the status values.
 * The order inside each Param vector is a contract with the status that reads it. The template
 * bodies live here, so only the instantiations at the end can be linked.
 */
#include "battle/skills/support/SupportSkills.h"

#include <exception>
#include <memory>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/SkillLevel.h"
#include "framework/FlintLog.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

float SupportSkills::HpFraction(const Person& person) {
    const auto* attr = person.PersonAttr();
    return attr != nullptr && attr->MaxHp > 0 ? person.HP() / attr->MaxHp : 0;
}

// The direction is target minus owner: from (1, 0, 0) to (4, 0, 0) the shot turns along (3, 0, 0).
// The shot's offset moves its start without changing that direction.
platform::GameObject* SupportSkills::Fire(Person& owner, Person& target, const Shot& shot,
                                          ShotEnd onEnd) {
    return FireAlong(owner, target.GetTransform()->Position() - owner.GetTransform()->Position(),
                     {&target}, shot, std::move(onEnd));
}

platform::GameObject* SupportSkills::FireAlong(Person& owner, const platform::Vector3& forward,
                                               std::vector<Person*> targets, const Shot& shot,
                                               ShotEnd onEnd) {
    // The effect is both the visible shot and the object that carries the flight component.
    // Without it there is nothing to fly, so the caller gets null and `onEnd` is not called here.
    auto* object = BattleServices::PlayEffectAtPos(shot.effect, owner.GetTransform(), 0, 1, true);
    if (object == nullptr)
        return nullptr;
    try {
        auto* transform = object->GetTransform();
        transform->SetRotation(platform::Quaternion::LookRotation(forward));
        // The offset is added in world axes after the turn, so it does not rotate with `forward`.
        transform->SetPosition(transform->Position() + shot.offset);
        // An effect object that already has the component keeps it; adding a second one would put
        // two flights on one object.
        auto* go = object->GetComponent<DistantShotGoSkill>();
        if (go == nullptr)
            go = object->AddComponent<DistantShotGoSkill>();
        go->IsSupportSkill = true;
        go->IsPhysicalHurt = shot.physical;
        // The shot reads its target list for the whole flight; its end action keeps the list.
        auto list = std::make_shared<const std::vector<Person*>>(std::move(targets));
        // `Init` receives a raw pointer to the list, and the local owner ends with this method.
        // The copy of `list` captured here keeps the vector at the same address for as long as the
        // end action exists, so don't drop it as an unused capture.
        auto end = [list, onEnd = std::move(onEnd)](platform::GameObject* o, Person* hit) {
            if (onEnd)
                onEnd(o, hit);
        };
        // Status id 0 means no status, so such a shot takes the plain set-up; the other arguments
        // are the same in both calls.
        if (shot.statusId != 0)
            go->InitWithStatus(1, SHOT_DISTANCE, shot.ratio, &owner, shot.speed, shot.skillId,
                               shot.destroyOnHit, shot.staticValue, list.get(), std::move(end),
                               shot.statusId, shot.statusParam);
        else
            go->Init(1, SHOT_DISTANCE, shot.ratio, &owner, shot.speed, shot.skillId,
                     shot.destroyOnHit, shot.staticValue, list.get(), std::move(end));
    } catch (const std::exception& e) {
        // The object is already playing at this point, so a failed set-up has to give it back
        // before null is returned; otherwise the caller would hold no handle to remove it.
        Flint::FlintLog::LogErrorForamt("skill {0}: shot not set up: {1}", shot.skillId, e.what());
        BattleServices::DestroyEffect(object);
        return nullptr;
    }
    return object;
}

// The sizes the row really gives are counted apart from `ShapeValues`, so the result doesn't
// depend on how missing ones are filled in. With `count` 2, a row giving one size fails at the
// count and a row giving 3 and 0 fails in the loop.
bool SupportSkills::AreaSized(const Config::OneSkill& row, std::size_t count) {
    const auto given = row.area_size() > 0 ? static_cast<std::size_t>(row.area(0).shapevalue_size())
                                           : std::size_t{0};
    const auto values = SkillRange::ShapeValues(row, count);  // names what is missing
    if (given < count)
        return false;
    for (const float v : values) {
        // Written as a negated comparison so that NaN is refused as well as 0 and negative sizes.
        if (!(v > 0)) {
            Flint::FlintLog::LogErrorForamt(
                "skill {0}: area size {1} is not above 0; no one is in its area", row.skillid(), v);
            return false;
        }
    }
    return true;
}

SkillRangeRectangle* SupportSkills::Rectangle(Person& owner, const Config::OneSkill& row) {
    return AreaSized(row, 2) ? FrontRectangle(owner, row) : nullptr;
}

// `list` points into `argument` and is valid only while that std::any lives unchanged. A true
// result can still leave it null when `noneAllowed` is set, so such callers must test it.
bool SupportSkills::PersonsArgument(const std::any& argument, std::uint32_t who, bool noneAllowed,
                                    const std::vector<Person*>*& list) {
    list = std::any_cast<std::vector<Person*>>(&argument);
    if (list != nullptr || (noneAllowed && !argument.has_value()))
        return true;
    Flint::FlintLog::LogErrorForamt("skill {0}: callback argument is not a list of actors", who);
    return false;
}

std::vector<Person*> SupportSkills::Enemies(Person& owner) {
    auto* attack = owner.personAtk();
    return attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
}

std::vector<Person*> SupportSkills::EnemiesIn(Person& owner, SkillRange* range) {
    if (owner.personAtk() == nullptr || range == nullptr)
        return {};
    return range->GetEnemyInRange(Enemies(owner));
}

// The enemies are chosen before the damage is dealt, and an empty choice skips the damage call
// altogether.
std::vector<Person*> SupportSkills::AreaHit(Person& owner, SkillRange* range,
                                            const SkillAttribute& attr, std::uint32_t skillId,
                                            bool physical) {
    auto targets = EnemiesIn(owner, range);
    if (!targets.empty())
        SkillDamage::TakeDamageList(&owner, attr, targets, skillId, true, physical);
    return targets;
}

// A row length of 4 and an owner radius of 0.5 give a reach of 4.5. The row's sizes are not
// checked here; `Rectangle` does that first.
SkillRangeRectangle* SupportSkills::FrontRectangle(Person& owner, const Config::OneSkill& row) {
    auto* range = SkillRangeRectangle::FromArea(owner, row);
    range->Length += owner.PhysicsRadius;
    return range;
}

// The draw is taken before the mode is asked, so each call uses up one number of the stream in
// either mode. The comparison is strict: a chance of 0.25 passes on a draw of 0.2 and fails on
// 0.25.
bool SupportSkills::ModeChance(float pve, float pvp) {
    const double draw = BattleServices::GameRandomStream().NextDouble();
    return (BattleServices::Flow().IsDuel() ? pvp : pve) > draw;
}

// False covers both a failed control test and a status that was refused. The control time goes in
// front of the caller's values, so `more` holding {0.5} becomes {time, 0.5}; callers must not put
// the duration in themselves.
bool SupportSkills::TryControl(Person& person, std::int32_t level, std::uint32_t status,
                               float duration, std::vector<std::any> more) {
    auto* attr = person.PersonAttr();
    if (attr == nullptr || !attr->BeControlled(level))
        return false;
    more.insert(more.begin(), std::any(attr->ControllTime(duration)));
    return person.TryAddEffect(status, more);
}

// --- one-status skills --------------------------------------------------------------------------

template <class Base>
void AllyStatusSkill<Base>::UseSupportSkill(Person* target) {
    // The status id is read once, but `Param` runs again for each receiver, so no two share a
    // vector. A refused status doesn't stop the loop.
    Base::UseSupportSkill(target);
    const std::uint32_t status = SkillLevel::SelfStatus(*this->_cfgData, 0);
    for (Person* person : Receivers(target))
        person->TryAddEffect(status, Param());
}

template <class Base>
void ShieldSkill<Base>::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                             std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    _useRatio = this->V(0, 1);
    _duration = this->V(0, 2);
}

// The HP test is needed because a dead target's share of 0 would pass the second condition. The
// limit is inclusive: with `_useRatio` 0.5, an ally at 60 of 120 HP qualifies and one at 61 does
// not.
template <class Base>
bool ShieldSkill<Base>::CanUse(Person* target) {
    return target->HP() > 0 && SupportSkills::HpFraction(*target) <= _useRatio;
}

template <class Base>
std::vector<std::any> ShieldSkill<Base>::Param() {
    auto& attr = this->_skillAttr;
    // The floor is written back into the skill's own attributes, not just into the returned
    // values.
    if (attr.SkillDefendDamage <= 0)
        attr.SkillDefendDamage = 1;
    return {attr.SkillDefendDamage, _duration, 0.0f, std::string()};
}

template <class Base, bool Attack>
void TimedValueStatusSkill<Base, Attack>::Init(Person* owner,
                                               std::shared_ptr<const Config::OneSkill> cfgData,
                                               std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = this->V(0, 1);
}

// std::any keeps the exact type of each entry, so changing a field's type or the order here
// changes what the status can read back. The template flag picks the layout at compile time.
template <class Base, bool Attack>
std::vector<std::any> TimedValueStatusSkill<Base, Attack>::Param() {
    if constexpr (Attack)
        return {_duration, this->_skillAttr.SkillAttack, false, this->_cfgData->skillid()};
    else
        return {_duration, this->_skillAttr.SkillRestoreHp};
}

template <class Base>
void RatioStatusSkill<Base>::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                  std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    _reduceRation = this->V(0, 0);
    _duration = this->V(0, 1);
}

template <class Base>
std::vector<std::any> RatioStatusSkill<Base>::Param() {
    return {_reduceRation, _duration, 0.0f};
}

template <class Base>
void RepeatHealSkill<Base>::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                 std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    // The row stores floats, so the cast drops a fraction: 3.9 gives 3 heals.
    _healCount = static_cast<std::int32_t>(this->V(0, 1));
    _duraion = this->V(0, 2);
}

template <class Base>
std::vector<std::any> RepeatHealSkill<Base>::Param() {
    return {this->_skillAttr.SkillRestoreHp, _healCount, _duraion};
}

template <class Base>
void DurationStatusSkill<Base>::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                     std::shared_ptr<PersonSkillData> skillData) {
    Base::Init(owner, std::move(cfgData), std::move(skillData));
    _duraion = this->V(0, 0);
}

template <class Base>
std::vector<std::any> DurationStatusSkill<Base>::Param() {
    return {_duraion};
}

// Each pair of skill and base needs its line here and the matching extern line in the header. A
// pair declared there but missing here fails at link time.
template class AllyStatusSkill<SkillBaseSupport>;
template class AllyStatusSkill<SkillBaseSupportAttack>;
template class AllyStatusSkill<SkillBaseAssister>;
template class ShieldSkill<SkillBaseSupportAttack>;
template class ShieldSkill<SkillBaseAssister>;
template class TimedValueStatusSkill<SkillBaseSupport, false>;
template class TimedValueStatusSkill<SkillBaseAssister, false>;
template class TimedValueStatusSkill<SkillBaseSupport, true>;
template class TimedValueStatusSkill<SkillBaseAssister, true>;
template class RatioStatusSkill<SkillBaseSupport>;
template class RatioStatusSkill<SkillBaseAssister>;
template class RepeatHealSkill<SkillBaseSupport>;
template class RepeatHealSkill<SkillBaseAssister>;
template class DurationStatusSkill<SkillBaseSupport>;
template class DurationStatusSkill<SkillBaseAssister>;

}  // namespace Orvex::Data
