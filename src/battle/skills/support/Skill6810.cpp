/*
 * Adds an attack gain to the heal through its hooks: OnHealStart gives it and OnHealEnd takes it
 * back. _personAddAttack records who got how much and is the only guide for taking back, so a gain
 * and its record must come and go together. While _addAttack is 0, as before the passive links,
 * the skill only heals.
 */
#include "battle/skills/support/Skill6810.h"

#include <algorithm>

#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"

namespace Orvex::Data {

ORVEX_SKILL(6810, Skill6810)

void Skill6810::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    HealOverTime::Init(owner, std::move(cfgData), std::move(skillData));
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) {
            auto* attr = _person->PersonAttr();
            // Worked out once, at the link: a share of 0.2 of an attack of 500 gives 100, and
            // later changes of the supporter's attack do not alter it.
            _addAttack = attr != nullptr ? param[0] * attr->AttackValue : 0;
        },
        _Subs);
}

void Skill6810::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(Start_Effect);
}

void Skill6810::UseSupportSkill(Person* target) {
    BattleServices::PlayEffectAtParent(Start_Effect, _person->GetTransform(), 1.5f,
                                       {0, 2.1f, 1.32f}, 1);
    HealOverTime::UseSupportSkill(target);
}

std::string Skill6810::HealEffect() const {
    return _addAttack > 0 ? std::string(GAIN_EFFECT) : effectPrefab();
}

void Skill6810::OnHealStart(Person& target) {
    if (_addAttack > 0)
        AddPersonAttackBuff(target, _addAttack);
}

void Skill6810::OnHealEnd(Person* target) {
    if (target != nullptr)
        RemovePersonAttackBuff(*target);
    // Gone actors keep no gain to take back.
    std::erase_if(_personAddAttack, [](const auto& entry) { return entry.first.Get() == nullptr; });
}

void Skill6810::AddPersonAttackBuff(Person& target, float value) {
    auto* attr = target.PersonAttr();
    // A second start on an actor that already carries a gain adds nothing, so a single removal
    // brings its attack back.
    if (attr == nullptr ||
        std::any_of(_personAddAttack.begin(), _personAddAttack.end(),
                    [&target](const auto& e) { return e.first.Get() == &target; }))
        return;
    _personAddAttack.emplace_back(&target, value);
    attr->AddBuffValue(ATTACK_BUFF, value);
}

void Skill6810::RemovePersonAttackBuff(Person& target) {
    const auto it = std::find_if(_personAddAttack.begin(), _personAddAttack.end(),
                                 [&target](const auto& e) { return e.first.Get() == &target; });
    if (it == _personAddAttack.end())
        return;
    // The recorded amount is subtracted, not _addAttack, so the sum cancels out even if the latter
    // has changed since.
    if (auto* attr = target.PersonAttr())
        attr->AddBuffValue(ATTACK_BUFF, -it->second);
    _personAddAttack.erase(it);
}

void Skill6810::TakeBackAll() {
    // The list is emptied before any buff is touched, so a further call, such as SkillDestroy
    // after Reset, finds no gain to subtract twice.
    auto gains = std::move(_personAddAttack);
    _personAddAttack.clear();
    for (auto& [actor, value] : gains)
        if (auto* alive = actor.Get())
            if (auto* attr = alive->PersonAttr())
                attr->AddBuffValue(ATTACK_BUFF, -value);
}

void Skill6810::Reset() {
    HealOverTime::Reset();
    TakeBackAll();
    EndLooks();
}

void Skill6810::SkillDestroy() {
    HealOverTime::SkillDestroy();
    TakeBackAll();
}

}  // namespace Orvex::Data
