// The numbers one skill hits, heals, shields and cools down with, from the owner's attribute values
// and the skill's base cool-down, ratio and static value. Init subscribes to the fifteen inputs the
// formulas read; each write of one recomputes only the results that use it, so readers read fields.
// Single-precision in the formulas' own grouping. A later Init replaces the subscriptions; the
// destructor ends them.
#pragma once

#include <array>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class PersonAttribute;

class SkillAttribute {
public:
    SkillAttribute();
    SkillAttribute(const SkillAttribute&) = delete;
    SkillAttribute& operator=(const SkillAttribute&) = delete;
    ~SkillAttribute();

    // Binds to `ownerAttr` and computes every value; may run again with other numbers or another
    // owner. Without an owner the owner's terms read 0 and only the skill's own two are watched.
    void Init(float baseCD, float baseRatio, PersonAttribute* ownerAttr, float staticValue);

    // The effective cool-down in seconds; zero or negative when the reductions exceed the base.
    float SkillCD() const { return _skillCd; }
    // Live subscriptions (15 once bound to an owner).
    std::size_t SubscriptionCount() const { return allSubscribe.Count(); }

    // The skill ratio; skills and runes may write it, which recomputes damage, heal and shield.
    platform::rx::ReactiveProperty<float> _SkillRatio{0.0f};
    float SkillAttack = 0;
    float SkillAttackCritical = 0;
    float SkillAttackPhysical = 0;
    float SkillAttackPhysicalCritical = 0;
    float SkillRestoreHp = 0;
    float SkillRestoreHpPhysical = 0;
    float SkillDefendDamage = 0;

private:
    // The owner's inputs, looked up once per Init.
    enum Term { Global, S_D, A_D, DI, DIS, CHD, CDoS, HI, CDR, _CDR, CD_D, TermCount };

    float T(Term term) const;
    float PartCS() const;
    float PartCAtt() const;
    void UpdateDamage();
    void UpdateSkillRestoreHp();
    void UpdateSkillDefendDamage();
    void UpdateCD();

    platform::rx::ReactiveProperty<float> _SkillCD{0.0f};
    float _skillCd = 0;
    platform::rx::CompositeDisposable allSubscribe;
    PersonAttribute* _ownerAttr = nullptr;
    float _staticValue = 0;
    std::array<const platform::rx::ReactiveProperty<float>*, TermCount> _terms{};
};

}  // namespace Orvex::Data
