// What the team passives share: an amount on one buff entry of some actors, taken back from exactly
// those it was given to and still there; one handler on both outgoing damage hooks; the level
// row's leading values read in one go; the team of the supporter a passive sits on; and the
// families that switch one buff on a condition (the line-up's make-up, the hero's HP, a lone
// target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillBasePassive.h"
#include "data/gear/SupporterCareer.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

class Person;
class Player;
class PlayerSupport;
class SkillRangeCircle;

class GivenBuff {
public:
    GivenBuff() = default;
    GivenBuff(const GivenBuff&) = delete;
    GivenBuff& operator=(const GivenBuff&) = delete;

    // Adds `amount` to entry `buffId` of each of `persons` (those without attributes skipped);
    // nothing while an amount is given.
    void Give(const std::vector<Person*>& persons, std::uint32_t buffId, float amount);
    // Takes the amount back from those it went to that are still there; nothing when none given.
    void TakeBack();
    bool Given() const { return _given; }
    float Amount() const { return _amount; }

private:
    std::vector<platform::WeakRef<Person>> _persons;
    std::uint32_t _buffId = 0;
    float _amount = 0;
    bool _given = false;
};

// One handler on both hooks of the damage an actor deals, the skill hook first; as on every hook,
// the handler added last decides.
class OutgoingDamageHook {
public:
    using Handler = std::function<float(float damage, Person* target)>;
    void Attach(Person& owner, const Handler& handler);
    void Detach();

private:
    HeldHandler<Person, float(float, Person*)> _skill;
    HeldHandler<Person, float(float, Person*)> _normal;
};

class TeamPassives {
public:
    // The first `count` values of the level row's first group; false, with one error naming the
    // skill, when the row has fewer (the passive then stays inert).
    static bool Values(const Config::OneSkill& row, int index, std::size_t count,
                       std::vector<float>& out);
    // The player whose team `support` is in; null for none.
    static Player* TeamOf(const platform::WeakRef<ISkillSupporter>& support);
    // The supporters in the player's slots that have an actor, in slot order.
    static std::vector<PlayerSupport*> Members(const Player& player);
};

// Skills 9020, 9130, 9180, 9270, 9320: the amount is on while exactly one supporter of the counted
// careers is in the line-up (the owner counts itself). Counted 2 s after set-up and a frame after
// each change of a line-up slot, once the hero has replaced the supporter.
class TeamMakeUpPassive : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    void CheckAndApply();
    bool IsAddBuff() const { return _buff.Given(); }

    float _addRatio = 0;

protected:
    virtual bool Counted(Config::SupporterCareer career) const = 0;
    virtual std::uint32_t BuffId() const { return 101; }
    // The amount goes to every supporter present at the switch-on, not to the owner alone.
    virtual bool WholeTeam() const { return false; }

private:
    platform::Routine CountAfter(float seconds);
    platform::Routine CountNextFrame();

    GivenBuff _buff;
};

// Skills 9030 and 9330: the amount is on while the hero's HP share meets the threshold.
class HeroHpPassive : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    void OnHpChange(float hp);
    bool IsAddBuff() const { return _buff.Given(); }

    float _trigHpRatio = 0;
    float _addAttackRatio = 0;

protected:
    virtual bool Holds(float ratio) const = 0;
    virtual std::uint32_t BuffId() const = 0;

private:
    platform::WeakRef<Person> _hero;
    GivenBuff _buff;
};

// Skills 9290, 9300 and 9350: the damage the owner deals, skill and normal alike, raised by a
// share against the targets the class names.
class DamageRaisePassive : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    float _addRatio = 0;

protected:
    virtual bool Raises(const Person& target) const = 0;

private:
    OutgoingDamageHook _hook;
};

// Skills 9140, 9190 and 9340: a status, [ratio, duration], put on someone at each critical hit of
// the owner; the subclass hooks the critical decision it answers and answers it unchanged.
class CriticalStatusPassive : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    float _addRatio = 0;
    float _duration = 0;

protected:
    virtual void Attach() = 0;
    virtual void Detach() = 0;
    void Put(Person& person, std::uint32_t status) const;
};

// Skills 9090 and 9310: each second, with the owner's attack target and its neighbours inside the
// row's circle around it, fewer than two switch the amount on, two or more off; no target changes
// nothing. A row without the circle leaves the passive inert.
class LoneTargetPassive : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;

    bool IsAdded() const { return _buff.Given(); }
    float AddedAmount() const { return _buff.Given() ? _buff.Amount() : 0; }

    float _addRatio = 0;

protected:
    // The amount to give the owner at a switch-on.
    virtual float Amount() const = 0;
    virtual std::uint32_t BuffId() const = 0;

private:
    platform::Routine CheckRoutine();

    SkillRangeCircle* _range = nullptr;
    GivenBuff _buff;
};

}  // namespace Orvex::Data
