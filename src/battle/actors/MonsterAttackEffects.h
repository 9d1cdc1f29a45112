// The visual effects of a monster's attacks, played through the effect manager: the normal attack's
// after a per-variant delay, the special attacks' on the body and the hands.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

class Person;

class IMonsterNormalAttack {
public:
    virtual ~IMonsterNormalAttack() = default;
    virtual void OnAttack(Person& monster, int attChance) = 0;
};

class IMonsterSpecailAttack {
public:
    virtual ~IMonsterSpecailAttack() = default;
    virtual void Attack(Person& monster) = 0;
};

class IMonsterNormalAttack1 final : public Flint::FlintBehaviour, public IMonsterNormalAttack {
public:
    // Plays EffectAttack1 for variant 1, EffectAttack2 for any other, after its delay; a monster
    // gone before then shows nothing.
    void OnAttack(Person& monster, int attChance) override;

    std::string EffectAttack1;
    std::string EffectAttack2;
    float DelayTimeAttack1 = 0;
    float DelayTimeAttack2 = 0;

protected:
    void Start() override;
};

class IMonsterSpecailAttack1 final : public Flint::FlintBehaviour, public IMonsterSpecailAttack {
public:
    void Attack(Person& monster) override;

    std::string EffectSpecailAttack;

protected:
    void Start() override;
};

class IMonsterSpecailAttack2 final : public Flint::FlintBehaviour, public IMonsterSpecailAttack {
public:
    void Attack(Person& monster) override;

    std::string EffectSpecailAttackBody;
    std::string EffectSpecailAttackHead;
    std::string EffectSpecailAttackHand;
    platform::Transform* MonsterLHand = nullptr;
    platform::Transform* MonsterRHand = nullptr;

protected:
    void Start() override;
};

}  // namespace Orvex::Data
