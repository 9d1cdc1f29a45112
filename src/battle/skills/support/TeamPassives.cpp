/*
 * Runs the team passives, which watch a condition and hold a bonus while it is met. Each Init
 * copies its row values first and stays inert if they are missing, then hooks an event or starts a
 * routine. The conditions lead to GivenBuff, which remembers whom it gave what, so repeated checks
 * neither stack nor remove too much. The damage and critical passives attach handlers instead.
 * Each SkillDestroy runs the base step and then takes back the buff or detaches the handlers.
 */
#include "battle/skills/support/TeamPassives.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

// A second call while the buff is held does nothing, even with other persons or another amount;
// take it back first to change it. Persons without attributes are left out, and the buff counts as
// given even if no one received it.
void GivenBuff::Give(const std::vector<Person*>& persons, std::uint32_t buffId, float amount) {
    if (_given)
        return;
    _persons.clear();
    for (Person* person : persons) {
        if (person == nullptr || person->PersonAttr() == nullptr)
            continue;
        person->PersonAttr()->AddBuffValue(buffId, amount);
        _persons.emplace_back(person);
    }
    _buffId = buffId;
    _amount = amount;
    _given = true;
}

// Uses the stored id and amount, so it reverses exactly what was added: 0.2 given is followed by
// -0.2. Receivers that no longer exist are skipped, and a call with nothing given has no effect.
void GivenBuff::TakeBack() {
    if (!_given)
        return;
    _given = false;
    for (const auto& held : _persons) {
        if (auto* person = held.Get(); person != nullptr && person->PersonAttr() != nullptr)
            person->PersonAttr()->AddBuffValue(_buffId, -_amount);
    }
    _persons.clear();
}

// One handler serves both skill and normal damage, so it can't tell which kind it is changing.
void OutgoingDamageHook::Attach(Person& owner, const Handler& handler) {
    _skill.Attach(owner, owner.OnChangeSkillDamage, handler);
    _normal.Attach(owner, owner.OnChangeNormalDamage, handler);
}

void OutgoingDamageHook::Detach() {
    _skill.Detach();
    _normal.Detach();
}

// Copies just the first `count` values of the level's first value group: from 0.3, 0.1, 5 with
// `count` 2 it gives 0.3 and 0.1. `out` is emptied first, so a failed call never leaves old values
// in it.
bool TeamPassives::Values(const Config::OneSkill& row, int index, std::size_t count,
                          std::vector<float>& out) {
    out.clear();
    const auto& level = row.properties(index);
    if (level.skillvalue_size() > 0 &&
        static_cast<std::size_t>(level.skillvalue(0).value_size()) >= count) {
        const auto& values = level.skillvalue(0).value();
        out.assign(values.begin(), values.begin() + static_cast<int>(count));
        return true;
    }
    Flint::FlintLog::LogErrorForamt("skill {0} level row {1} has fewer than {2} values; inert",
                                    row.skillid(), index, count);
    return false;
}

Player* TeamPassives::TeamOf(const platform::WeakRef<ISkillSupporter>& support) {
    auto* supporter = support.Get();
    return supporter != nullptr ? supporter->AttachPlayer() : nullptr;
}

std::vector<PlayerSupport*> TeamPassives::Members(const Player& player) {
    std::vector<PlayerSupport*> members;
    for (const auto& slot : player.Supports()) {
        // Slots whose supporter is gone or has no actor are skipped, so callers can use `person()`
        // of each member returned.
        if (auto* support = slot.Get(); support != nullptr && support->person() != nullptr)
            members.push_back(support);
    }
    return members;
}

// --- make-up ----------------------------------------------------------------------------------

void TeamMakeUpPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                             std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
        return;
    _addRatio = values[0];
    // The first count waits two seconds and starts even without a team; `CheckAndApply` then finds
    // no members and gives nothing.
    StartCoroutine(CountAfter(2));
    auto* player = TeamPassives::TeamOf(_support);
    if (player == nullptr || player->InitData == nullptr)
        return;
    for (int slot = 1; slot <= 3; ++slot) {
        // Skip drops the first value each slot delivers, leaving the initial count to the timer;
        // later changes each start a recount. `_Subs` holds the subscriptions because their
        // handlers use `this`.
        player->InitData->Supporter(slot)
            ->Skip(1)
            .Subscribe(
                [this](const std::shared_ptr<SupporterData>&) { StartCoroutine(CountNextFrame()); })
            .AddTo(_Subs);
    }
}

void TeamMakeUpPassive::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    _buff.TakeBack();
}

platform::Routine TeamMakeUpPassive::CountAfter(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    CheckAndApply();
}

// The count runs a frame after the change notice, not inside it, and reads the members afresh at
// that time.
platform::Routine TeamMakeUpPassive::CountNextFrame() {
    co_await platform::NextFrame();
    CheckAndApply();
}

void TeamMakeUpPassive::CheckAndApply() {
    auto* player = TeamPassives::TeamOf(_support);
    const auto members =
        player != nullptr ? TeamPassives::Members(*player) : std::vector<PlayerSupport*>{};
    int count = 0;
    for (auto* member : members)
        count += Counted(member->GetCareer()) ? 1 : 0;
    // Exactly one member with a counted career keeps the bonus. With none, or with two, it is
    // taken back.
    if (count != 1) {
        _buff.TakeBack();
        return;
    }
    if (_buff.Given())
        return;
    std::vector<Person*> receivers;
    // The whole team includes members whose career isn't counted; otherwise the carrier alone gets
    // the buff.
    if (WholeTeam()) {
        for (auto* member : members)
            receivers.push_back(member->person());
    } else {
        receivers.push_back(_person);
    }
    _buff.Give(receivers, BuffId(), _addRatio);
}

// --- hero HP ----------------------------------------------------------------------------------

void HeroHpPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                         std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values))
        return;
    _trigHpRatio = values[0];
    _addAttackRatio = values[1];
    auto* player = TeamPassives::TeamOf(_support);
    auto* hero = player != nullptr ? player->person() : nullptr;
    if (hero == nullptr)
        return;
    // Stored before subscribing, so that a callback arriving during the subscription already finds
    // the hero.
    _hero = hero;
    hero->ReactiveHp.Subscribe([this](float hp) { OnHpChange(hp); }).AddTo(_Subs);
}

void HeroHpPassive::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    _buff.TakeBack();
}

// The hero's HP decides, but the carrier gets the buff. At 30 of 120 HP, `Holds` is asked about
// 0.25. HP changes that leave the answer the same have no effect, since `GivenBuff` ignores
// repeats.
void HeroHpPassive::OnHpChange(float hp) {
    auto* hero = _hero.Get();
    const auto* attr = hero != nullptr ? hero->PersonAttr() : nullptr;
    // Without a maximum there is no share to compare.
    if (attr == nullptr || !(attr->MaxHp > 0))
        return;
    if (Holds(hp / attr->MaxHp))
        _buff.Give({_person}, BuffId(), _addAttackRatio);
    else
        _buff.TakeBack();
}

// --- damage and criticals -------------------------------------------------------------------

void DamageRaisePassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                              std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
        return;
    _addRatio = values[0];
    // With a ratio of 0.2, 100 damage becomes 120 against a target that `Raises` accepts. Other
    // targets, and a null one, leave the damage unchanged. The handler reads `_addRatio` through
    // `this`, so it must be detached at destroy.
    _hook.Attach(*_person, [this](float damage, Person* target) {
        return target != nullptr && Raises(*target) ? damage * (1 + _addRatio) : damage;
    });
}

void DamageRaisePassive::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    _hook.Detach();
}

void CriticalStatusPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                 std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values))
        return;
    _addRatio = values[0];
    _duration = values[1];
    // Comes last so that the subclass's handlers find the ratio and duration already set.
    Attach();
}

void CriticalStatusPassive::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    // Runs even when Init stopped early and `Attach` was never called, so a subclass's `Detach`
    // must allow for that.
    Detach();
}

// The ratio comes before the duration, the order in which the status receives them.
void CriticalStatusPassive::Put(Person& person, std::uint32_t status) const {
    person.TryAddEffect(status, {_addRatio, _duration});
}

// --- lone target ------------------------------------------------------------------------------

void LoneTargetPassive::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                             std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
        return;
    _addRatio = values[0];
    // A row without a usable radius gives no circle, and the routine that relies on `_range` is
    // then never started.
    _range = SupportSetUp::Circle(*_person, *_cfgData);
    if (_range == nullptr)
        return;
    _range->Center = _person->GetTransform();
    StartCoroutine(CheckRoutine());
}

void LoneTargetPassive::SkillDestroy() {
    SkillBasePassiveSupport::SkillDestroy();
    _buff.TakeBack();
}

platform::Routine LoneTargetPassive::CheckRoutine() {
    for (;;) {
        // Waiting at the top means that the `continue` below also passes through the wait, so the
        // loop can't spin without yielding.
        co_await platform::WaitForSeconds(1);
        auto* attack = _person->personAtk();
        Person* target = attack != nullptr ? attack->TargetPerson() : nullptr;
        if (target == nullptr)
            continue;
        // The circle is moved to the current target before it is asked, so it measures the company
        // around the target, not around the carrier.
        _range->Center = target->GetTransform();
        // The target itself can be among those found, so one enemy still counts as alone and a
        // second one ends the bonus. `Amount` takes effect only when the buff is newly given.
        if (_range->GetEnemyInRange(attack->GetEnemy()).size() < 2)
            _buff.Give({_person}, BuffId(), Amount());
        else
            _buff.TakeBack();
    }
}

}  // namespace Orvex::Data
