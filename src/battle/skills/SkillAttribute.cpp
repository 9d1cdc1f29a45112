/*
 * Keeps a skill's derived numbers current by recomputing them whenever an input changes. Init
 * resolves the owner's values into a table of pointers, subscribes the update methods to them, and
 * then writes the skill's own base numbers, which sets off the same updates. The owner is held by
 * raw pointer, so it must stay alive for as long as updates can run.
 */
#include "battle/skills/SkillAttribute.h"

#include <functional>

#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

namespace {

// Parallel to the Term enum: position n holds the buff id of term n, so entries must be added,
// removed or reordered in both places together.
constexpr std::uint32_t BuffIds[] = {3, 152, 150, 127, 126, 116, 142, 134, 132, 133, 153};

}  // namespace

SkillAttribute::SkillAttribute() = default;

// The subscriptions capture this object, so they must end before it goes while the owner's values
// live on.
SkillAttribute::~SkillAttribute() {
    allSubscribe.Dispose();
}

float SkillAttribute::T(Term term) const {
    const auto* value = _terms[term];
    return value != nullptr ? value->Value() : 0.0f;
}

float SkillAttribute::PartCS() const {
    return _ownerAttr != nullptr ? _ownerAttr->SkillAttackValuePartC.Value() : 0.0f;
}

float SkillAttribute::PartCAtt() const {
    return _ownerAttr != nullptr ? _ownerAttr->AttackValuePartC.Value() : 0.0f;
}

// With part C 100, S_D 20, ratio 1.5 and static value 10 the base is 190; DI and DIS of 0.25 each
// make it 285, and Global 0.1 makes it 313.5. With CHD 0 and CDoS 30 the critical is 2 * 313.5 +
// 30 = 657: CDoS is added last and is not multiplied.
void SkillAttribute::UpdateDamage() {
    const float SR = _SkillRatio.Value();
    const float increase = T(DI) + 1.0f + T(DIS);
    const float globalAdd = T(Global) + 1.0f;
    const float critical = T(CHD) + 2.0f;
    SkillAttack = globalAdd * (increase * ((PartCS() + T(S_D)) * SR + _staticValue));
    SkillAttackCritical = critical * SkillAttack + T(CDoS);
    SkillAttackPhysical = globalAdd * (increase * ((PartCAtt() + T(A_D)) * SR + _staticValue));
    SkillAttackPhysicalCritical = critical * SkillAttackPhysical + T(CDoS);
}

void SkillAttribute::UpdateSkillRestoreHp() {
    const float SR = _SkillRatio.Value();
    const float heal = T(HI) + 1.0f;
    SkillRestoreHp = heal * ((PartCS() + T(S_D)) * SR + _staticValue);
    SkillRestoreHpPhysical = heal * ((PartCAtt() + T(A_D)) * SR + _staticValue);
}

void SkillAttribute::UpdateSkillDefendDamage() {
    SkillDefendDamage = (PartCS() + T(S_D)) * _SkillRatio.Value() + _staticValue;
}

void SkillAttribute::UpdateCD() {
    // The flat CDR comes off before the percentage and CD_D after it: base 10, CDR 2, _CDR 0.25
    // and CD_D 1 give 8 * 0.75 - 1 = 5.
    _skillCd = (_SkillCD.Value() - T(CDR)) * (1.0f - T(_CDR)) - T(CD_D);
}

void SkillAttribute::Init(float baseCD, float baseRatio, PersonAttribute* ownerAttr,
                          float staticValue) {
    // The static value is not watched, so it has to be in place before any update runs.
    _staticValue = staticValue;
    _ownerAttr = ownerAttr;
    allSubscribe.Clear();
    for (int term = 0; term < TermCount; ++term)
        _terms[term] = ownerAttr != nullptr ? &ownerAttr->Buff(BuffIds[term]) : nullptr;

    // A watch names its updates by bits, run in this order: a capture this small is held in place,
    // where a list of member pointers made two allocations for each of the fifteen watches.
    enum : unsigned { damage = 1, heal = 2, shield = 4, cd = 8 };
    auto watch = [this](const platform::rx::Observable<float>& value, unsigned updates) {
        allSubscribe.Add(value.Subscribe([this, updates](float) {
            if (updates & damage)
                UpdateDamage();
            if (updates & heal)
                UpdateSkillRestoreHp();
            if (updates & shield)
                UpdateSkillDefendDamage();
            if (updates & cd)
                UpdateCD();
        }));
    };
    // Each mask must name every update whose formula reads that value, or the result goes stale.
    // AttackValuePartC has no shield bit because the shield uses only the skill attack part.
    if (ownerAttr != nullptr) {
        auto& a = *ownerAttr;
        watch(a.Buff(3), damage);
        watch(a.SkillAttackValuePartC, damage | heal | shield);
        watch(a.AttackValuePartC, damage | heal);
        watch(a.Buff(150), damage | heal);
        watch(_SkillRatio, damage | heal | shield);
        watch(a.Buff(152), damage | heal | shield);
        watch(a.Buff(127), damage);
        watch(a.Buff(126), damage);
        watch(a.Buff(116), damage);
        watch(a.Buff(134), heal);
        watch(a.Buff(142), damage);
        watch(_SkillCD, cd);
        watch(a.Buff(132), cd);
        watch(a.Buff(133), cd);
        watch(a.Buff(153), cd);
    } else {
        watch(_SkillRatio, damage | heal | shield);
        watch(_SkillCD, cd);
    }
    // Written after the watches exist, so that a changed base reaches the formulas.
    _SkillCD.SetValue(baseCD);
    _SkillRatio.SetValue(baseRatio);
}

}  // namespace Orvex::Data
