// What the supporter talents share: the HP share of an actor, a fixed change of one attribute held
// from set-up to destroy, a change of the damage the carrier deals, and the turn to a new monster
// group that starts a timed or growing bonus. Each family is a class with id x0; x1 and x2 are
// subclasses adding nothing, read from their own rows.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillBasePassive.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Monster;
class Person;
class PersonAttack;
class PersonAttribute;

class Talents {
public:
    // Current HP over maximum HP; 0 when the actor has no attributes or no positive maximum, so a
    // target without HP to lose never counts as healthy.
    static float HpFraction(const Person& person);
    // Whether `target` is a monster whose configured kind is one of [first, last].
    static bool MonsterOfKind(const Person* target, std::int32_t first, std::int32_t last);
};

// A fixed change of one of the owner's attributes, `Value[0]` of the row, made at set-up and undone
// at destroy. A row without the value leaves the talent inert after one error.
class FixedTalent : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    float _ration = 0;

protected:
    virtual void Apply(PersonAttribute& attr, float value) = 0;
    virtual void Undo(PersonAttribute& attr, float value) = 0;
    // False for the talents announcing themselves when they act rather than at attack start.
    virtual bool AnnouncedAtStart() const { return true; }
    virtual void Attached(PersonAttribute& attr) { (void)attr; }
    virtual void Detached() {}

private:
    platform::WeakRef<PersonAttribute> _attr;
    bool _applied = false;
};

// `Value[0]` added to one buff id.
class BuffTalent : public FixedTalent {
protected:
    virtual std::uint32_t BuffId() const = 0;
    void Apply(PersonAttribute& attr, float value) override;
    void Undo(PersonAttribute& attr, float value) override;
};

// The seven fixed talents below 10570: the supporter's talent list never admits them and the
// factory has no entry for them; they exist for what may name them later.
class Skill10500 : public FixedTalent {
protected:
    void Apply(PersonAttribute& attr, float value) override;
    void Undo(PersonAttribute& attr, float value) override;
};
class Skill10510 : public FixedTalent {
protected:
    void Apply(PersonAttribute& attr, float value) override;
    void Undo(PersonAttribute& attr, float value) override;
};
class Skill10520 : public BuffTalent {
    std::uint32_t BuffId() const override { return 113; }
};
class Skill10530 : public BuffTalent {
    std::uint32_t BuffId() const override { return 116; }
};
class Skill10540 : public BuffTalent {
    std::uint32_t BuffId() const override { return 201; }
};
class Skill10550 : public BuffTalent {
    std::uint32_t BuffId() const override { return 202; }
};
class Skill10560 : public BuffTalent {
    std::uint32_t BuffId() const override { return 155; }
};

// A talent turning to targets: a monster of a group other than the last one targeted starts the
// bonus; a non-monster target starts it once until a monster is targeted in between.
class GroupTalent : public SkillBasePassive {
public:
    void SkillDestroy() override;

    int _lastMonsterGroup = -1;
    bool _isAddedIPersonMode = false;

protected:
    // Hooks the owner's target choice; false without an attack driver.
    bool WatchTargets();
    virtual void OnNewGroup() = 0;

private:
    void OnAttackTargetSelect(Person* target);

    HeldHandler<PersonAttack, void(Person*)> _select;
    // The monster part of the latest target: the same target is chosen again frame after frame.
    platform::WeakRef<Person> _lastTarget;
    platform::WeakRef<Monster> _lastTargetMonster;
};

}  // namespace Orvex::Data
