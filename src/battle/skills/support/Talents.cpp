/*
 * Holds the shared machinery of the talents. A fixed talent applies one row value to the owner's
 * attributes at Init and reverses it at SkillDestroy, remembering whether it was applied. A group
 * talent listens to the owner's target choice and calls OnNewGroup when the target counts as new.
 */
#include "battle/skills/support/Talents.h"

#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

float Talents::HpFraction(const Person& person) {
    const auto* attr = person.PersonAttr();
    if (attr == nullptr || !(attr->MaxHp > 0))
        return 0;
    return person.HP() / attr->MaxHp;
}

// Both ends are included, so first 2 and last 4 accept kinds 2, 3 and 4.
bool Talents::MonsterOfKind(const Person* target, std::int32_t first, std::int32_t last) {
    if (target == nullptr || !target->IsMonster)
        return false;
    const auto* monster = target->GetComponent<Monster>();
    if (monster == nullptr)
        return false;
    const auto kind = static_cast<std::int32_t>(monster->CfgType);
    return kind >= first && kind <= last;
}

// --- fixed ------------------------------------------------------------------------------------

void FixedTalent::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                       std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    std::vector<float> values;
    auto* attr = _person->PersonAttr();
    // Leaving here keeps `_applied` false, so the destroy step won't undo a change that was never
    // made.
    if (attr == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
        return;
    _ration = values[0];
    _attr = attr;
    Apply(*attr, _ration);
    _applied = true;
    Attached(*attr);
    if (AnnouncedAtStart())
        PlayTalentSkillOnBattleStart();
}

void FixedTalent::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    // `Detached` runs even when `Attached` never did, so overrides must cope with having nothing
    // to release.
    Detached();
    if (!_applied)
        return;
    // Cleared before the undo so that a second destroy subtracts nothing. `_ration` must still
    // hold the value that was applied, or the undo leaves a remainder.
    _applied = false;
    if (auto* attr = _attr.Get())
        Undo(*attr, _ration);
}

void BuffTalent::Apply(PersonAttribute& attr, float value) {
    attr.AddBuffValue(BuffId(), value);
}

void BuffTalent::Undo(PersonAttribute& attr, float value) {
    attr.AddBuffValue(BuffId(), -value);
}

void Skill10500::Apply(PersonAttribute& attr, float value) {
    attr.AddRationForAttackPartC(value);
}

void Skill10500::Undo(PersonAttribute& attr, float value) {
    attr.SubRationForAttackPartC(value);
}

void Skill10510::Apply(PersonAttribute& attr, float value) {
    attr.AddRationForSkillAttackPartC(value);
}

void Skill10510::Undo(PersonAttribute& attr, float value) {
    attr.SubRationForSkillAttackPartC(value);
}

// --- group ------------------------------------------------------------------------------------

bool GroupTalent::WatchTargets() {
    auto* attack = _person->personAtk();
    if (attack == nullptr)
        return false;
    _select.Attach(*attack, attack->OnAttackTargetSelected,
                   [this](Person* target) { OnAttackTargetSelect(target); });
    return true;
}

// Forgetting the last group lets the next monster targeted after a new hook start the bonus again.
void GroupTalent::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    _select.Detach();
    _lastMonsterGroup = -1;
    _isAddedIPersonMode = false;
}

void GroupTalent::OnAttackTargetSelect(Person* target) {
    if (target == nullptr)
        return;
    if (target->IsMonster) {
        // The component lookup is skipped only while the target is unchanged and its monster still
        // exists.
        Monster* monster = _lastTarget.Get() == target ? _lastTargetMonster.Get() : nullptr;
        if (monster == nullptr) {
            monster = target->GetComponent<Monster>();
            _lastTarget = target;
            _lastTargetMonster = monster;
        }
        if (monster == nullptr)
            return;
        _isAddedIPersonMode = false;
        // Groups 3, 3, 5 start the bonus at the first 3 and at 5. `OnNewGroup` runs before the
        // field is updated, so a subclass still sees the previous group in it.
        if (monster->GroupId() != _lastMonsterGroup)
            OnNewGroup();
        _lastMonsterGroup = monster->GroupId();
        return;
    }
    // Switching between non-monster targets starts nothing new. `_lastMonsterGroup` stays as it
    // is, so going from group 3 to a person and back to group 3 starts the bonus for the person
    // only.
    if (_isAddedIPersonMode)
        return;
    OnNewGroup();
    _isAddedIPersonMode = true;
}

}  // namespace Orvex::Data
