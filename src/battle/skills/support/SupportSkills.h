// What the supporter skills share: the HP fraction their conditions read, the straight projectile
// of the bolt skills and the three one-status skills that a field supporter and an assist slot
// both use (the twins differ only by base).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "platform/base/Vector3.h"

namespace platform {
class GameObject;
}
namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class SkillRange;
class SkillRangeRectangle;

class SupportSkills {
public:
    // HP over MaxHp; 0 for an actor without attributes or with no MaxHp.
    static float HpFraction(const Person& person);

    struct Shot {
        std::string effect;
        platform::Vector3 offset;  // from the owner's position, in the world
        float speed = 0;
        float ratio = 0;  // of the projectile's own hit; 0 deals none
        float staticValue = 0;
        std::uint32_t skillId = 0;
        bool physical = true;
        std::uint32_t statusId = 0;  // put on the person hit; 0 none
        std::vector<std::any> statusParam;
        bool destroyOnHit = true;  // false: flies its whole distance through what it hits
    };
    using ShotEnd = std::function<void(platform::GameObject* shot, Person* hit)>;
    // Plays the shot's effect at the owner, turned toward the target and shifted by the offset, and
    // flies it 15 units at its speed at the target alone; `onEnd` runs when it hits or has flown.
    // A shot that cannot be set up goes back to the pool at once.
    static platform::GameObject* Fire(Person& owner, Person& target, const Shot& shot,
                                      ShotEnd onEnd);
    // The same turned along `forward`, flying at each of `targets`.
    static platform::GameObject* FireAlong(Person& owner, const platform::Vector3& forward,
                                           std::vector<Person*> targets, const Shot& shot,
                                           ShotEnd onEnd);
    static constexpr float SHOT_DISTANCE = 15;

    // The owner's enemies; none for an owner without an attack driver.
    static std::vector<Person*> Enemies(Person& owner);
    // The owner's enemies inside `range`; none for an owner without an attack driver or range.
    static std::vector<Person*> EnemiesIn(Person& owner, SkillRange* range);
    // One area hit of a supporter's skill on the enemies inside `range`: those hit (none: no hit).
    static std::vector<Person*> AreaHit(Person& owner, SkillRange* range,
                                        const SkillAttribute& attr, std::uint32_t skillId,
                                        bool physical);
    // The row's first `count` area sizes, when each is above 0; else none, with one error naming
    // the skill (a skill without its area finds no one in it).
    static bool AreaSized(const Config::OneSkill& row, std::size_t count);
    // `FrontRectangle`, or none (with `AreaSized`'s error) when the row's sizes are not above 0.
    static SkillRangeRectangle* Rectangle(Person& owner, const Config::OneSkill& row);
    // The actors a parent hands a passive's callback: `list` points at them, or is null for
    // nothing (an empty argument) when `noneAllowed`. Anything else: false, one error naming `who`.
    static bool PersonsArgument(const std::any& argument, std::uint32_t who, bool noneAllowed,
                                const std::vector<Person*>*& list);
    // The rectangle of `row`'s area on `owner`'s object from it along its facing, reaching past
    // the owner's own radius.
    static SkillRangeRectangle* FrontRectangle(Person& owner, const Config::OneSkill& row);
    // One draw of the battle stream: whether the mode's chance (the duel's in a duel) is above it.
    static bool ModeChance(float pve, float pvp);
    // The control test of `person` at `level`; passed, `status` with its control time for
    // `duration` first in the parameters (then `more`). Whether the status was admitted.
    static bool TryControl(Person& person, std::int32_t level, std::uint32_t status, float duration,
                           std::vector<std::any> more = {});
};

// The skills that put their row's StatusOnSelf[0] on allies: the base step, then the status on
// each receiver (the target unless a subclass names others) with parameters built afresh.
template <class Base>
class AllyStatusSkill : public Base {
public:
    std::string effectPrefab() const override { return {}; }
    void UseSupportSkill(Person* target) override;

protected:
    virtual std::vector<std::any> Param() = 0;
    virtual std::vector<Person*> Receivers(Person* target) { return {target}; }
};

// Skills 6020/6021: a shield on an ally at or below a share of its HP, [shield, duration, 0, ""];
// a shield worked out at 0 or less gives 1.
template <class Base>
class ShieldSkill : public AllyStatusSkill<Base> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    bool CanUse(Person* target) override;

    float _useRatio = 0;
    float _duration = 0;

protected:
    std::vector<std::any> Param() override;
};

// Skills 6050/6051 (a heal status, [duration, magic heal]) and 6060/6061 (an attack status,
// [duration, magic hit value, false, skill id]).
template <class Base, bool Attack>
class TimedValueStatusSkill : public AllyStatusSkill<Base> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

    float _duration = 0;

protected:
    std::vector<std::any> Param() override;
};
template <class Base>
using HealStatusSkill = TimedValueStatusSkill<Base, false>;
template <class Base>
using AttackStatusSkill = TimedValueStatusSkill<Base, true>;

// Skills 6070/6071: a ratio status, [ratio, duration, 0].
template <class Base>
class RatioStatusSkill : public AllyStatusSkill<Base> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

    float _reduceRation = 0;
    float _duration = 0;

protected:
    std::vector<std::any> Param() override;
};

// Skills 6110/6111: a repeated-heal status, [magic heal, heals, duration].
template <class Base>
class RepeatHealSkill : public AllyStatusSkill<Base> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

    std::int32_t _healCount = 0;
    float _duraion = 0;

protected:
    std::vector<std::any> Param() override;
};

// Skills 6120/6121: a status that carries only its duration.
template <class Base>
class DurationStatusSkill : public AllyStatusSkill<Base> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

    float _duraion = 0;

protected:
    std::vector<std::any> Param() override;
};

extern template class AllyStatusSkill<SkillBaseSupport>;
extern template class AllyStatusSkill<SkillBaseSupportAttack>;
extern template class AllyStatusSkill<SkillBaseAssister>;
extern template class ShieldSkill<SkillBaseSupportAttack>;
extern template class ShieldSkill<SkillBaseAssister>;
extern template class TimedValueStatusSkill<SkillBaseSupport, false>;
extern template class TimedValueStatusSkill<SkillBaseAssister, false>;
extern template class TimedValueStatusSkill<SkillBaseSupport, true>;
extern template class TimedValueStatusSkill<SkillBaseAssister, true>;
extern template class RatioStatusSkill<SkillBaseSupport>;
extern template class RatioStatusSkill<SkillBaseAssister>;
extern template class RepeatHealSkill<SkillBaseSupport>;
extern template class RepeatHealSkill<SkillBaseAssister>;
extern template class DurationStatusSkill<SkillBaseSupport>;
extern template class DurationStatusSkill<SkillBaseAssister>;

}  // namespace Orvex::Data
