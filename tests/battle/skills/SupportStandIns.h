// Stand-ins for the supporter and assister components that the supporter skill bases find on
// their object: every answer is a field the test sets.
#pragma once

#include <cstdint>

#include "battle/skills/SkillTeamSeams.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data::Test {

// Answers the skills' questions about their supporter from plain fields, which a test can change
// at any moment, even between two frames. The person is the exception: it is looked up on the same
// object at each call, so the Person has to sit beside this component. The defaults let a skill
// run freely, with an enemy in range, no attack going on and no move lock.
struct SupporterStandIn : Flint::FlintBehaviour, ISkillSupporter {
    Person* SupportPerson() const override { return GetComponent<Person>(); }
    Player* AttachPlayer() const override { return player; }
    bool IsEnemyInRange() const override { return enemyInRange; }
    bool IsInAttackAnim() const override { return attacking; }
    SkillAttackType AtkType() const override { return atkType; }
    platform::Event<bool>& InAttackState() override { return inAttack; }
    std::uint32_t SupporterId() const override { return id; }
    // A coroutine that ends without waiting; the counter shows that its body ran.
    platform::Routine UseSkill() override {
        ++skillAnimations;
        co_return;
    }
    bool IsInSkill() const override { return inSkill; }
    void SetIsInSkill(bool value) override { inSkill = value; }
    bool IsMoveLocked() const override { return moveLocked; }
    void SetMoveLocked(bool value) override { moveLocked = value; }

    Player* player = nullptr;
    bool enemyInRange = true;
    bool attacking = false;
    SkillAttackType atkType = SkillAttackType::Magic;
    platform::Event<bool> inAttack;
    std::uint32_t id = 1001;
    int skillAnimations = 0;
    bool inSkill = false;
    bool moveLocked = false;
};

// Unlike the supporter's person, the assisted one is handed in and may sit on another object; it
// is null until set.
struct AssisterStandIn : Flint::FlintBehaviour, ISkillAssister {
    Person* AttachPerson() const override { return assisted; }
    std::uint32_t SupporterId() const override { return id; }
    SkillAttackType AtkType() const override { return atkType; }

    Person* assisted = nullptr;
    SkillAttackType atkType = SkillAttackType::Physical;
    std::uint32_t id = 1002;
};

}  // namespace Orvex::Data::Test
