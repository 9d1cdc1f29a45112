// The statuses that change one attribute while they last and take the same amount back at the end.
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/Status2300.h"
#include "battle/statuses/Status300.h"
#include "battle/statuses/Status301.h"
#include "battle/statuses/Status602.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2300::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    // Kept in a member because Destroy has to take back exactly what was added here.
    reduceDamage = StatusParams(param).Float(0);
    StatusBase::Init(std::move(cfg), owner, param);
    _person->PersonAttr()->AddBuffValue(127, reduceDamage);
    PlayStatusEffect(_person->GetTransform());
}

// The amount goes back only when the base accepts the destroy, and isRemoved keeps it from being
// taken back twice.
bool Status2300::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    if (!isRemoved) {
        _person->PersonAttr()->AddBuffValue(127, -reduceDamage);
        EndStatusEffect(false);
        isRemoved = true;
    }
    return true;
}

void DamageReductionStatus::Add() {
    SetEffect(PlayStatusEffect(_person->ViewRootBone));
    auto* attr = _person->PersonAttr();
    // An actor without attributes still gets the look, but no reduction.
    if (attr == nullptr)
        return;
    const float current = attr->BuffValue(120);
    // The cap is written back into ration, so Remove subtracts what was really added: with 0.7
    // present and 0.5 asked, ration becomes 0.3, the sum 1, and 0.3 comes off at the end.
    if (current + ration > 1)
        ration = 1 - current;
    attr->AddBuffValue(120, ration);
}

void DamageReductionStatus::Remove() {
    StatusDuration::Remove();
    if (auto* attr = _person->PersonAttr())
        attr->AddBuffValue(120, -ration);
}

void Status300::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    ration = p.Float(0);
    SetDuration(p.Float(1));
    _reflactHurt = p.Float(2);
    StatusDuration::Init(std::move(cfg), owner, param);
    // With no amount to reflect there is no subscription, and _hurt stays 0, which Remove reads as
    // nothing to undo.
    if (_reflactHurt > 0) {
        _hurt = _person->OnHurt.Subscribe(
            [this](float damage, Person* attacker) { return OnHurt(damage, attacker); });
    }
}

// Answers each hit with a fixed amount, whatever its size: at 30, hits of 10 and of 500 both send
// back 30. The incoming damage is returned unchanged, and a hit without an attacker has nobody to
// answer.
float Status300::OnHurt(float damage, Person* attacker) {
    if (attacker == nullptr || _isHurting)
        return damage;
    // Set while the reflected hit is dealt: its own reflection back here stops.
    _isHurting = true;
    // Clears the flag on every way out, an exception included; left set, it would end reflection
    // for the rest of the status.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_isHurting};
    bool isDie = false;
    attacker->TakeSkillDamage(_reflactHurt, _person, isDie, false, false, true);
    return damage;
}

void Status300::Remove() {
    DamageReductionStatus::Remove();
    if (_hurt != 0)
        _person->OnHurt.Unsubscribe(_hurt);
    _hurt = 0;
}

void Status301::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(ration, std::move(cfg), owner, param);
}

void Status301::Remove() {
    // A second call would subtract ration again: 0.3 added once would come off as 0.6.
    if (isRemoved)
        return;
    isRemoved = true;
    DamageReductionStatus::Remove();
}

void Status602::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(_addRation, std::move(cfg), owner, param);
}

void Status602::Add() {
    SetEffect(PlayStatusEffect(WeaponBoneOrTransform()));
    auto* attr = _person->PersonAttr();
    // The actor's global attack ratio scales the amount: 0.2 with a global 0.5 adds 0.2 + 0.1 =
    // 0.3. The result is stored, since the global ratio may differ by the time Remove runs.
    _actualAdd = _addRation + _addRation * attr->GlobalAttackRation();
    attr->AddBuffValue(2, _actualAdd);
}

void Status602::Remove() {
    StatusDuration::Remove();
    _person->PersonAttr()->AddBuffValue(2, -_actualAdd);
}

}  // namespace Orvex::Data
