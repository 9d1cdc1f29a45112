// The damage event of every hit: who hit whom, for how much, of what kind, with which element ratio.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class Person;

// Each value is written out in a fixed 32-bit type, so the numbers do not depend on the order of
// the names. A new kind needs an unused number, or it becomes indistinguishable from an existing
// one.
enum class DamageType : std::int32_t {
    Normal = 0,
    Skill = 1,
    SkillCritical = 2,
    Sputtering = 3,
    Critical = 4,
    RealHurt = 5,
    KeepOff = 6,
    HitlessPyhsical = 7,
    HitlessMagic = 8
};

// Read-only once built, as there are getters but no setters. The two fighters are held as plain
// pointers that this class never deletes.
class PersonAttackArgs {
public:
    PersonAttackArgs(Person* owner, Person* target, float damage, DamageType type,
                     bool isAttackBySupport, float elementRatio)
        : _owner(owner),
          _target(target),
          _damage(damage),
          _type(type),
          _isAttackBySupport(isAttackBySupport),
          _elementRatio(elementRatio) {}

    Person* owner() const { return _owner; }
    Person* target() const { return _target; }
    float Damage() const { return _damage; }
    DamageType Type() const { return _type; }
    bool isAttackBySupport() const { return _isAttackBySupport; }
    float ElementRatio() const { return _elementRatio; }

private:
    Person* _owner;
    Person* _target;
    float _damage;
    DamageType _type;
    bool _isAttackBySupport;
    float _elementRatio;
};

}  // namespace Orvex::Data
